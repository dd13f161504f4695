// The fit of a correspondence of one cyclic copy. Every rotation of the group pairs each chain
// with the chain some places on, so an element's sums are sums over pairs of chains: they are
// made once per pair and added up per correspondence, and the model and solvers of the axis fit
// run on them as on the atoms.
#include "symmetry/cyclicCopyFit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

cCyclicCopyFit::cCyclicCopyFit(const tChainAtoms& chains, int order)
    : count_(static_cast<int>(chains.size())), order_(order), group_(std::max(order, 1)) {
    const int a = count_;
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    double atoms = 0.0;
    for (const std::vector<cPDBAtom>* chain : chains) {
        for (const cPDBAtom& atom : *chain) mean += Eigen::Vector3d(atom.position.x, atom.position.y, atom.position.z);
        atoms += static_cast<double>(chain->size());
        length_.push_back(static_cast<int>(chain->size()));
    }
    if (atoms > 0.0) mean /= atoms;
    lengths_ = length_;
    std::sort(lengths_.begin(), lengths_.end());
    lengths_.erase(std::unique(lengths_.begin(), lengths_.end()), lengths_.end());

    // Each chain's sums up to every length met, and the products of every two chains over the
    // atoms they share, read from the atoms in place: the copy's positions are not copied.
    auto at = [&](int k, int i) {
        const cVector3& p = (*chains[k])[i].position;
        return Eigen::Vector3d(p.x - mean.x(), p.y - mean.y(), p.z - mean.z());
    };
    sums_.resize(a);
    squares_.resize(a);
    products_.resize(a);
    for (int k = 0; k < a; ++k) {
        for (const int length : lengths_) {
            Eigen::Vector3d sum = Eigen::Vector3d::Zero(), square = Eigen::Vector3d::Zero();
            for (int i = 0; i < std::min(length, length_[k]); ++i) {
                const Eigen::Vector3d u = at(k, i);
                sum += u;
                square += u.cwiseProduct(u);
            }
            sums_[k].push_back(sum);
            squares_[k].push_back(square);
        }
        products_[k].reserve(k + 1);
        for (int l = 0; l <= k; ++l) {
            Eigen::Matrix3d products = Eigen::Matrix3d::Zero();
            for (int i = 0; i < std::min(length_[k], length_[l]); ++i) products += at(k, i) * at(l, i).transpose();
            products_[k].push_back(products);
        }
    }

    // The k-th power of the generator turns by k pi / n in the quaternion's half angle.
    const int n = std::max(order, 1);
    group_.permutations.assign(n, std::vector<int>{0});
    group_.q2.assign(n, 0.0);
    group_.q3.assign(n, 0.0);
    for (int shift = 0; shift < n; ++shift) {
        group_.q0.push_back(std::cos(shift * kPi / n));
        group_.q1.push_back(std::sin(shift * kPi / n));
    }
}

cCyclicCopyFit::sPairSums cCyclicCopyFit::pair(int k, int l) const {
    sPairSums s;
    const int common = std::min(length_[k], length_[l]);
    const std::size_t at = std::lower_bound(lengths_.begin(), lengths_.end(), common) - lengths_.begin();
    s.count = common;
    s.p = sums_[k][at];
    s.q = sums_[l][at];
    s.pSquare = squares_[k][at];
    s.qSquare = squares_[l][at];
    s.products = l <= k ? products_[k][l] : products_[l][k].transpose();
    return s;
}

void cCyclicCopyFit::storeElement(const std::vector<int>& places, const std::vector<int>& occupant, int shift) {
    sPairSums total;
    for (int k = 0; k < count_; ++k) {
        const int l = occupant[(places[k] + shift) % order_];
        if (l < 0) continue;
        const sPairSums s = pair(k, l);
        total.count += s.count;
        total.p += s.p;
        total.q += s.q;
        total.pSquare += s.pSquare;
        total.qSquare += s.qSquare;
        total.products += s.products;
    }
    const double n = total.count;
    if (!(n > 0.0)) {
        model_.sums.fill(0.0);
        model_.centreOfMass = cVector3(0.0);
        model_.W = 0.0;
        model_.saveCoefficients(shift, order_);
        return;
    }
    // About the sources' centre c: sum u w^T = sum p q^T - c (sum q)^T (as sum p = n c), the
    // cross product sum w x u = sum q x p - (sum q) x c, and the differences as they are.
    const Eigen::Vector3d c = total.p / n;
    const Eigen::Matrix3d centred = total.products - c * total.q.transpose();
    double products[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) products[i][j] = centred(i, j);
    const Eigen::Matrix3d& m = total.products;
    const Eigen::Vector3d qp(m(2, 1) - m(1, 2), m(0, 2) - m(2, 0), m(1, 0) - m(0, 1));
    const Eigen::Vector3d cross = qp - total.q.cross(c);
    const Eigen::Vector3d difference = total.p - total.q;
    const Eigen::Vector3d square = total.pSquare + total.qSquare - 2.0 * m.diagonal();
    model_.W = n;
    model_.storeProducts(products);
    model_.storeCross(cVector3(cross.x(), cross.y(), cross.z()), cVector3(difference.x(), difference.y(), difference.z()),
                      cVector3(square.x(), square.y(), square.z()));
    model_.centreOfMass = cVector3(c.x(), c.y(), c.z());
    model_.saveCoefficients(shift, order_);
}

double cCyclicCopyFit::rmsd(const std::vector<int>& places) {
    const int n = order_;
    if (n < 2 || static_cast<int>(places.size()) != count_) return std::numeric_limits<double>::quiet_NaN();
    std::vector<int> occupant(n, -1);
    for (int k = 0; k < count_; ++k) occupant[places[k]] = k;

    for (int shift = 0; shift < n; ++shift) storeElement(places, occupant, shift);
    auto solve = [&] {
        double residual = 0.0;
        if (n == 2) model_.TrustRegionCholeskyCyclic2(residual);
        else model_.TrustRegionCholeskyCyclic(residual);
        return residual;
    };

    if (count_ == n) {
        // The axis that all the rotations share, then each rotation about it, as the global
        // RMSD line reads them.
        model_.initCoefficients(0.0);
        for (int shift = 0; shift < n; ++shift) model_.computeCoefficients(&group_, true, shift);
        solve();
        double sum = 0.0;
        for (int shift = 1; shift < n; ++shift) sum += model_.computeRMSD2(&group_, shift);
        return std::sqrt(sum / (n - 1));
    }
    double sum = 0.0;
    int rows = 0;
    for (int shift = 1; shift < n; ++shift) {
        if (!(model_.elementWeights[shift] > 0.0)) continue;
        model_.initCoefficients(0.0);
        model_.computeCoefficients(&group_, true, shift);
        const double residual = solve();
        sum += std::max(residual, 0.0) / model_.totalWeight;
        ++rows;
    }
    return rows > 0 ? std::sqrt(sum / rows) : std::numeric_limits<double>::quiet_NaN();
}

std::size_t bestFittingCorrespondence(const std::vector<std::vector<int>>& solutions, const tChainAtoms& chains,
                                      int order) {
    if (solutions.size() <= 1) return 0;
    const int a = static_cast<int>(chains.size());
    cCyclicCopyFit fit(chains, order);
    std::size_t best = 0;
    double bestRmsd = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < solutions.size(); ++i) {
        std::vector<int> places(a);
        for (int element = 0; element < order; ++element)
            if (solutions[i][element] < a) places[solutions[i][element]] = element;
        // NaN (no rotation pairs two chains) never stands.
        if (const double rmsd = fit.rmsd(places); rmsd < bestRmsd) {
            best = i;
            bestRmsd = rmsd;
        }
    }
    return best;
}
