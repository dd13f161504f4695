// Placings of the chains of a cyclic copy around its ring. The rotation between two copies of a
// chain does not depend on where the ring's centre lies (which the chains present of an
// incomplete ring do not show) nor on which neighbours happen to be present: its axis is the
// ring's axis and its angle a whole number of the ring's turns. On a ring wide beside its
// chains, where the chains' centres lie around it tells that angle more finely still. Which
// placing stands is for the fit to say: these are the ones worth fitting.
#include "symmetry/ringPlaces.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

#include "symmetry/leastCostAssignment.h"

namespace {

constexpr double kPi = 3.141592653589793;
// A few chains also try other placings than those their turns and centres give: all of them
// where there are at most this many, else those within kNearTurns places of every chain's turn.
constexpr double kMostPlacings = 4096.0;
constexpr int kNearTurns = 2;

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

// The direction that every rotation of the spread sum leaves in place, in least squares
// (|M u - u|^2 summed is u^T (2 I - M - M^T) u for a rotation M; a half turn counts too).
Eigen::Vector3d leastMovedAxis(const Eigen::Matrix3d& spread) {
    return Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d>(spread).eigenvectors().col(0);
}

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

// The places where the chains' centres lie around the circle through them in the plane across
// the axis (fitted in least squares to x^2 + y^2 + D x + E y + F = 0), in steps from the first
// chain's angle about its centre; nothing where no circle passes near them (centres in a line).
std::optional<std::vector<int>> placesByCentres(const std::vector<Eigen::Vector3d>& centres,
                                                const Eigen::Vector3d& axis, int order) {
    const int a = static_cast<int>(centres.size());
    Eigen::Vector3d helper = Eigen::Vector3d::Zero();
    int least = 0;
    axis.cwiseAbs().minCoeff(&least);
    helper[least] = 1.0;
    const Eigen::Vector3d e1 = axis.cross(helper).normalized(), e2 = axis.cross(e1);
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (const Eigen::Vector3d& c : centres) mean += c / a;
    Eigen::MatrixXd design(a, 3);
    Eigen::VectorXd rhs(a);
    std::vector<Eigen::Vector2d> y;
    for (int k = 0; k < a; ++k) {
        y.emplace_back(e1.dot(centres[k] - mean), e2.dot(centres[k] - mean));
        design.row(k) << y[k].x(), y[k].y(), 1.0;
        rhs[k] = -y[k].squaredNorm();
    }
    const Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(design);
    if (qr.rank() < 3) return std::nullopt;
    const Eigen::Vector3d circle = qr.solve(rhs);
    const Eigen::Vector2d centre = -0.5 * circle.head<2>();
    if (!centre.allFinite()) return std::nullopt;
    const double step = 2.0 * kPi / order;
    const Eigen::Vector2d first = y[0] - centre;
    std::vector<double> steps(a, 0.0);
    for (int k = 1; k < a; ++k) {
        const Eigen::Vector2d v = y[k] - centre;
        steps[k] = std::atan2(first.x() * v.y() - first.y() * v.x(), first.dot(v)) / step;
    }
    return nearestPlaces(steps, order);
}

// Placings of a few chains beside those their turns and centres give, chain 0 at place 0: each
// other chain at every place, or within kNearTurns places of where its turn puts it (steps: per
// chain, its turn from chain 0 in steps), whichever makes at most kMostPlacings; none else.
void enumeratePlacings(const std::vector<double>& steps, int order, std::vector<std::vector<int>>& placings) {
    const int a = static_cast<int>(steps.size());
    std::vector<std::vector<int>> options(a, std::vector<int>{0});
    if (std::pow(order - 1.0, a - 1) <= kMostPlacings) {
        for (int k = 1; k < a; ++k) {
            options[k].clear();
            for (int place = 1; place < order; ++place) options[k].push_back(place);
        }
    } else if (std::pow(2.0 * kNearTurns + 1.0, a - 1) <= kMostPlacings) {
        for (int k = 1; k < a; ++k) {
            const int nearest = static_cast<int>(std::lround(steps[k]));
            options[k].clear();
            for (int place = nearest - kNearTurns; place <= nearest + kNearTurns; ++place)
                options[k].push_back(((place % order) + order) % order);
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

std::vector<std::vector<int>> ringPlacings(const cVector3* d1, const cVector3* d2, const cVector3* centres, int order,
                                           int chainCount) {
    if (chainCount <= 1 || order < 2 || chainCount > order)
        return {std::vector<int>(std::max(chainCount, 0), 0)};
    const int a = chainCount;

    // The ring's axis: the direction that the turns between every two chains leave in place,
    // alike in every order of the chains. F_k takes chain k back onto the complex's chain 0, so
    // F_k^T F_j carries chain j onto chain k.
    std::vector<Eigen::Matrix3d> frames;
    for (int k = 0; k < a; ++k) frames.push_back(frame(d1[k], d2[k]));
    Eigen::Matrix3d spread = Eigen::Matrix3d::Zero();
    for (int j = 0; j < a; ++j)
        for (int k = j + 1; k < a; ++k) {
            const Eigen::Matrix3d turn = frames[k].transpose() * frames[j];
            spread += 2.0 * Eigen::Matrix3d::Identity() - turn - turn.transpose();
        }
    const Eigen::Vector3d axis = leastMovedAxis(spread);

    // The places of the turns from the first chain, those of where the chains lie, and for a few
    // chains the placings near their turns.
    std::vector<double> steps(a, 0.0);
    for (int k = 1; k < a; ++k) steps[k] = turnAngle(frames[k].transpose() * frames[0], axis) * order / (2.0 * kPi);
    std::vector<std::vector<int>> placings{nearestPlaces(steps, order)};
    if (centres && a >= 3) {
        std::vector<Eigen::Vector3d> points;
        for (int k = 0; k < a; ++k) points.emplace_back(centres[k].x, centres[k].y, centres[k].z);
        if (std::optional<std::vector<int>> byCentres = placesByCentres(points, axis, order))
            placings.push_back(std::move(*byCentres));
    }
    enumeratePlacings(steps, order, placings);

    // Each in the sense of the indices, and each once.
    std::set<std::vector<int>> known;
    std::vector<std::vector<int>> distinct;
    for (std::vector<int>& places : placings) {
        orderSense(places, order);
        if (known.insert(places).second) distinct.push_back(std::move(places));
    }
    return distinct;
}
