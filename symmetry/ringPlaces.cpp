// Ring places of the chains of an incomplete cyclic copy. The rotation between two copies of a
// chain does not depend on where the ring's centre lies (which the chains present of an
// incomplete ring do not show) nor on which neighbours happen to be present: its axis is the
// ring's axis and its angle a whole number of the ring's turns. On a ring wide beside its
// chains, the chains' centres tell that angle more finely still, chain by chain: a chain moved
// off the ring, or poorly fitted, is placed by its turn while the others keep their centres.
#include "symmetry/ringPlaces.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <optional>
#include <set>

#include "symmetry/leastCostAssignment.h"
#include "symmetry/ringFit.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The rotation with the rows d1, d2, d1 x d2.
Eigen::Matrix3d frame(const cVector3& d1, const cVector3& d2) {
    const cVector3 d3 = d1 ^ d2;
    Eigen::Matrix3d f;
    f << d1.x, d1.y, d1.z, d2.x, d2.y, d2.z, d3.x, d3.y, d3.z;
    return f;
}

// sin(angle) times the unit axis of a rotation.
Eigen::Vector3d axialVector(const Eigen::Matrix3d& m) {
    return 0.5 * Eigen::Vector3d(m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1));
}

// The angle of a turn about the unit axis, in (-pi, pi]; 0 when it is not a number.
double turnAngle(const Eigen::Matrix3d& turn, const Eigen::Vector3d& axis) {
    const double angle = std::atan2(axis.dot(axialVector(turn)), 0.5 * (turn.trace() - 1.0));
    return std::isfinite(angle) ? angle : 0.0;
}

double wrapAngle(double angle) { return std::atan2(std::sin(angle), std::cos(angle)); }

// The mean direction of angles (radians); 0 when they cancel out.
double circularMean(const std::vector<double>& angles, const std::vector<bool>& used) {
    std::complex<double> sum = 0.0;
    for (std::size_t k = 0; k < angles.size(); ++k)
        if (used[k]) sum += std::polar(1.0, angles[k]);
    return std::abs(sum) > 1e-12 ? std::arg(sum) : 0.0;
}

// The direction that every rotation of the spread sum leaves in place, in least squares
// (|M u - u|^2 summed is u^T (2 I - M - M^T) u for a rotation M; a half turn counts too).
Eigen::Vector3d leastMovedAxis(const Eigen::Matrix3d& spread) {
    return Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(spread).eigenvectors().col(0);
}

// A basis (e1, e2) of the plane across the unit axis, with e1 x e2 = axis.
std::pair<Eigen::Vector3d, Eigen::Vector3d> planeBasis(const Eigen::Vector3d& axis) {
    Eigen::Vector3d helper = Eigen::Vector3d::Zero();
    int least = 0;
    axis.cwiseAbs().minCoeff(&least);
    helper[least] = 1.0;
    const Eigen::Vector3d e1 = axis.cross(helper).normalized();
    return {e1, axis.cross(e1)};
}

// The chains of the copy as one ring sees them: frames, centres and the weight of a turn's
// angle beside a centre (the chains' radius of gyration squared, Å^2 per radian^2).
struct sChains {
    std::vector<Eigen::Matrix3d> frames;
    // The turns between every two chains, summed as leastMovedAxis reads them and scaled to the
    // weight of the turns from one chain: the same in every order of the chains.
    Eigen::Matrix3d spread = Eigen::Matrix3d::Zero();
    std::vector<Eigen::Vector3d> centres;  // empty: the turns alone
    double w2 = 0.0;
    int order = 0;
    int count() const { return static_cast<int>(frames.size()); }
};

// Each chain's place from where it stands, in steps from the first chain's place: chains
// 1 .. a - 1 over places 1 .. order - 1, each costing its squared distance around the ring.
std::vector<int> nearestPlaces(const std::vector<double>& steps, int order) {
    const int a = static_cast<int>(steps.size());
    std::vector<std::vector<double>> cost(a - 1, std::vector<double>(order - 1));
    for (int k = 1; k < a; ++k)
        for (int place = 1; place < order; ++place) {
            double off = steps[k] - place;
            off -= order * std::round(off / order);
            cost[k - 1][place - 1] = std::isfinite(off) ? off * off : 0.0;
        }
    const std::vector<int> column = assignRows(cost, order - 1);
    std::vector<int> places(a, 0);
    for (int k = 1; k < a; ++k) places[k] = column[k - 1] + 1;
    return places;
}

// The places that the chains' centres give where they lie on one ring, chain by chain; nothing
// when fewer than three chains, or not more than half of them, lie on it. The ring's centre and
// the chains' angles are fitted together with the turns' angles (fitRing), first over every
// chain; the chain that stands furthest off (across or along the axis by more than a quarter of
// the ring's step, or at an angle more than a quarter step from the grid of places the others
// make) is set aside and the rest fitted again. The chains on the ring then take the places
// nearest their angles, the first chain's place fixing the grid's turn (or, when the first is
// off the ring, the turns of those on it); the chains off it, the places their turns give (one
// assignment of every chain to the place nearest where it stands, on the ring or by its turn).
std::optional<std::vector<int>> placesByCentres(const sChains& chains, const std::vector<Eigen::Matrix3d>& turns,
                                                const Eigen::Vector3d& turnAxis) {
    const int a = chains.count();
    const int order = chains.order;
    const double step = 2.0 * kPi / order;
    const int fewest = std::max(3, a / 2 + 1);
    std::vector<bool> on(a, true);
    for (int left = a; left >= fewest; --left) {
        Eigen::Vector3d mean = Eigen::Vector3d::Zero();
        for (int k = 0; k < a; ++k)
            if (on[k]) mean += chains.centres[k] / left;
        Eigen::Matrix3d scatter = Eigen::Matrix3d::Zero();
        for (int k = 0; k < a; ++k)
            if (on[k]) scatter += (chains.centres[k] - mean) * (chains.centres[k] - mean).transpose();
        // The centres on the ring lie in one plane across the axis: the direction that the turns
        // leave in place and those centres do not spread along, each in Å^2. Its sense is the turns'.
        Eigen::Vector3d axis = leastMovedAxis(chains.w2 * chains.spread + scatter);
        if (axis.dot(turnAxis) < 0.0) axis = -axis;
        const auto [e1, e2] = planeBasis(axis);

        std::vector<double> theta(a), thetaOn;
        std::vector<Eigen::Vector2d> yOn;
        std::vector<int> index;
        for (int k = 0; k < a; ++k) {
            theta[k] = turnAngle(turns[k], axis);
            if (!on[k]) continue;
            const Eigen::Vector3d d = chains.centres[k] - mean;
            yOn.emplace_back(e1.dot(d), e2.dot(d));
            thetaOn.push_back(theta[k]);
            index.push_back(k);
        }
        const sRingFit fit = fitRing(yOn, thetaOn, chains.w2);
        // The grid of places the chains on the ring make: its turn within one step.
        std::vector<double> multiple(left);
        for (int i = 0; i < left; ++i) multiple[i] = order * fit.angles[i];
        const double grid = circularMean(multiple, std::vector<bool>(left, true)) / order;
        const double quarter = 0.25 * step;
        const double quarterArc = quarter * fit.start.norm();
        if (!(quarterArc > 0.0) || !std::isfinite(quarterArc)) return std::nullopt;

        // A chain off the ring bends the fit towards it, and the chains beside it off the grid:
        // the chain furthest from the ring goes first, then the one furthest from the grid.
        int worst = -1;
        double worstOff = 1.0;
        for (const bool byGrid : {false, true}) {
            for (int i = 0; i < left; ++i) {
                const double along = axis.dot(chains.centres[index[i]] - mean);
                const double across = ringResidual(fit, yOn[i], fit.angles[i]).norm();
                const double fromGrid = wrapAngle(order * (fit.angles[i] - grid)) / order;
                const double off = byGrid ? std::abs(fromGrid) / quarter : std::hypot(across, along) / quarterArc;
                if (!std::isfinite(off)) return std::nullopt;
                if (off > worstOff) {
                    worstOff = off;
                    worst = i;
                }
            }
            if (worst >= 0) break;
        }
        if (worst >= 0) {
            on[index[worst]] = false;
            continue;
        }

        // Angles of the chains on the ring (phi) and, from their turns, of the others, in one
        // frame: the turns' frame and the fitted angles differ by the mean of theta - phi.
        std::vector<double> phi(a, 0.0), lag(a, 0.0);
        for (int i = 0; i < left; ++i) {
            phi[index[i]] = fit.angles[i];
            lag[index[i]] = theta[index[i]] - fit.angles[i];
        }
        const double offset = circularMean(lag, on);
        const double first = on[0] ? phi[0] : theta[0] - offset;
        const double zero = grid + step * std::round(wrapAngle(first - grid) / step);
        std::vector<double> steps(a);
        for (int k = 0; k < a; ++k) steps[k] = wrapAngle((on[k] ? phi[k] : theta[k] - offset) - zero) / step;
        return nearestPlaces(steps, order);
    }
    return std::nullopt;
}

// The turn from chain `reference` onto chain k: F_k takes chain k back onto the complex's chain
// 0, so F_k^T F_r carries chain r onto chain k.
Eigen::Matrix3d turnBetween(const sChains& chains, int reference, int k) {
    return chains.frames[k].transpose() * chains.frames[reference];
}

// The axis has no sign of its own: of the two senses around the ring, take the one whose
// chains, read place by place from the first, come in the lower order of their indices (a
// missing chain after every chain present), as the map of a complete ring takes its first
// chain's lower neighbour next.
void orderSense(std::vector<int>& places, int order) {
    const int a = static_cast<int>(places.size());
    std::vector<int> forward(order, a), backward(order, a);
    for (int k = 0; k < a; ++k) {
        forward[places[k]] = k;
        backward[(order - places[k]) % order] = k;
    }
    if (std::lexicographical_compare(backward.begin(), backward.end(), forward.begin(), forward.end()))
        for (int k = 1; k < a; ++k) places[k] = order - places[k];
}

// Placings of a few chains to weigh beside those the chains give: with chain 0 at place 0, each
// other chain at every place (where that makes at most kMostPlacings placings), or else within two
// places of where its turn from chain 0 puts it (where that does); none for more chains.
void enumeratePlacings(const sChains& chains, const Eigen::Vector3d& axis, std::vector<std::vector<int>>& placings) {
    constexpr double kMostPlacings = 4096.0;
    const int a = chains.count();
    const int order = chains.order;
    std::vector<std::vector<int>> options(a, std::vector<int>{0});
    if (std::pow(order - 1.0, a - 1) <= kMostPlacings) {
        for (int k = 1; k < a; ++k) {
            options[k].clear();
            for (int place = 1; place < order; ++place) options[k].push_back(place);
        }
    } else if (std::pow(5.0, a - 1) <= kMostPlacings) {
        for (int k = 1; k < a; ++k) {
            const int nearest = static_cast<int>(
                std::lround(turnAngle(turnBetween(chains, 0, k), axis) * order / (2.0 * kPi)));
            options[k].clear();
            for (int place = nearest - 2; place <= nearest + 2; ++place) options[k].push_back(((place % order) + order) % order);
        }
    } else {
        return;
    }
    std::vector<int> places(a, 0);
    std::vector<bool> taken(order, false);
    taken[0] = true;
    auto place = [&](auto& self, int k) -> void {
        if (k == a) {
            placings.push_back(places);
            return;
        }
        for (int option : options[k]) {
            if (taken[option]) continue;
            taken[option] = true;
            places[k] = option;
            self(self, k + 1);
            taken[option] = false;
        }
    };
    place(place, 1);
}

}  // namespace

std::vector<std::vector<int>> ringPlacings(const cVector3* d1, const cVector3* d2, const cVector3* centres,
                                          double chainRadius, int order, int chainCount) {
    if (chainCount <= 1 || order < 2 || chainCount > order)
        return {std::vector<int>(std::max(chainCount, 0), 0)};

    sChains chains;
    chains.order = order;
    for (int k = 0; k < chainCount; ++k) chains.frames.push_back(frame(d1[k], d2[k]));
    for (int j = 0; j < chainCount; ++j)
        for (int k = j + 1; k < chainCount; ++k) {
            const Eigen::Matrix3d turn = turnBetween(chains, j, k);
            chains.spread += (2.0 / chainCount) * (2.0 * Eigen::Matrix3d::Identity() - turn - turn.transpose());
        }
    if (centres) {
        double extent = 0.0;
        for (int k = 0; k < chainCount; ++k) {
            chains.centres.emplace_back(centres[k].x, centres[k].y, centres[k].z);
            extent = std::max(extent, (chains.centres[k] - chains.centres[0]).norm());
        }
        // A chain without extent still weighs its turn a little, so that the fit stays determined.
        if (extent > 0.0 && std::isfinite(extent))
            chains.w2 = std::pow(std::max(chainRadius, 1e-6 * extent), 2);
        else
            chains.centres.clear();
    }

    // The places of the turns from the first chain, those of where the chains lie, and for a few
    // chains the placings near their turns.
    const Eigen::Vector3d axis = leastMovedAxis(chains.spread);
    std::vector<Eigen::Matrix3d> turns(chainCount, Eigen::Matrix3d::Identity());
    std::vector<double> steps(chainCount, 0.0);
    for (int k = 1; k < chainCount; ++k) {
        turns[k] = turnBetween(chains, 0, k);
        steps[k] = turnAngle(turns[k], axis) * order / (2.0 * kPi);
    }
    std::vector<std::vector<int>> placings{nearestPlaces(steps, order)};
    if (!chains.centres.empty() && chainCount >= 3)
        if (std::optional<std::vector<int>> byCentres = placesByCentres(chains, turns, axis))
            placings.push_back(std::move(*byCentres));
    enumeratePlacings(chains, axis, placings);

    // Each in the sense of the indices, and each once.
    std::set<std::vector<int>> known;
    std::vector<std::vector<int>> distinct;
    for (std::vector<int>& places : placings) {
        orderSense(places, order);
        if (known.insert(places).second) distinct.push_back(std::move(places));
    }
    return distinct;
}
