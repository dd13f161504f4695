// The fit of a correspondence of one cyclic copy. Every rotation of the group pairs each chain
// with the chain some places on, so an element's sums are sums over pairs of chains: they are
// made once per pair (one matrix product when the chains have as many atoms each) and added up
// per correspondence, and the model and solvers of the axis fit run on them as on the atoms.
#include "symmetry/cyclicCopyFit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.141592653589793;

}  // namespace

cCyclicCopyFit::cCyclicCopyFit(const std::vector<std::vector<cVector3>>& chains, int order)
    : count_(static_cast<int>(chains.size())), order_(order), group_(std::max(order, 1)) {
    const int a = count_;

    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    double atoms = 0.0;
    for (const std::vector<cVector3>& chain : chains)
        for (const cVector3& p : chain) {
            mean += Eigen::Vector3d(p.x, p.y, p.z);
            atoms += 1.0;
        }
    if (atoms > 0.0) mean /= atoms;

    const std::size_t size = chains.empty() ? 0 : chains.front().size();
    const bool alike = std::all_of(chains.begin(), chains.end(),
                                   [&](const std::vector<cVector3>& chain) { return chain.size() == size; });
    if (alike) {
        // Every chain as three columns of one matrix, a block of atoms at a time: all the pairs'
        // products in one product.
        constexpr std::size_t kBlock = 256;
        length_ = static_cast<double>(size);
        gram_ = Eigen::MatrixXd::Zero(3 * a, 3 * a);
        sums_ = Eigen::RowVectorXd::Zero(3 * a);
        Eigen::MatrixXd X(static_cast<Eigen::Index>(std::min(size, kBlock)), 3 * a);
        for (std::size_t start = 0; start < size; start += kBlock) {
            const std::size_t rows = std::min(kBlock, size - start);
            for (int k = 0; k < a; ++k)
                for (std::size_t i = 0; i < rows; ++i) {
                    const cVector3& p = chains[k][start + i];
                    X(i, 3 * k) = p.x - mean.x();
                    X(i, 3 * k + 1) = p.y - mean.y();
                    X(i, 3 * k + 2) = p.z - mean.z();
                }
            const auto block = X.topRows(static_cast<Eigen::Index>(rows));
            gram_.selfadjointView<Eigen::Lower>().rankUpdate(block.transpose());
            sums_ += block.colwise().sum();
        }
        gram_.triangularView<Eigen::StrictlyUpper>() = gram_.transpose();
        return;
    }
    // Chains of different lengths are paired over the atoms both have, as the fit pairs them.
    pairs_.assign(static_cast<std::size_t>(a) * a, sPairSums{});
    for (int k = 0; k < a; ++k)
        for (int l = 0; l < a; ++l) {
            sPairSums& s = pairs_[static_cast<std::size_t>(k) * a + l];
            const std::size_t common = std::min(chains[k].size(), chains[l].size());
            s.count = static_cast<double>(common);
            for (std::size_t i = 0; i < common; ++i) {
                const Eigen::Vector3d p = Eigen::Vector3d(chains[k][i].x, chains[k][i].y, chains[k][i].z) - mean;
                const Eigen::Vector3d q = Eigen::Vector3d(chains[l][i].x, chains[l][i].y, chains[l][i].z) - mean;
                s.p += p;
                s.q += q;
                s.pSquare += p.cwiseProduct(p);
                s.qSquare += q.cwiseProduct(q);
                s.products += p * q.transpose();
            }
        }
}

cCyclicCopyFit::sPairSums cCyclicCopyFit::pair(int k, int l) const {
    if (pairs_.empty()) {
        sPairSums s;
        s.count = length_;
        s.p = sums_.segment<3>(3 * k).transpose();
        s.q = sums_.segment<3>(3 * l).transpose();
        s.products = gram_.block<3, 3>(3 * k, 3 * l);
        s.pSquare = gram_.block<3, 3>(3 * k, 3 * k).diagonal();
        s.qSquare = gram_.block<3, 3>(3 * l, 3 * l).diagonal();
        return s;
    }
    return pairs_[static_cast<std::size_t>(k) * count_ + l];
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

    // The k-th power of the generator turns by k pi / n in the quaternion's half angle.
    group_.permutations.assign(n, std::vector<int>{0});
    group_.q0.resize(n);
    group_.q1.resize(n);
    group_.q2.assign(n, 0.0);
    group_.q3.assign(n, 0.0);
    for (int shift = 0; shift < n; ++shift) {
        group_.q0[shift] = std::cos(shift * kPi / n);
        group_.q1[shift] = std::sin(shift * kPi / n);
        storeElement(places, occupant, shift);
    }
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

std::size_t bestFittingCorrespondence(const std::vector<std::vector<int>>& solutions,
                                      const std::vector<std::vector<cVector3>>& chains, int order) {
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
