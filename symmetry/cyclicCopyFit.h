// How well a correspondence of one copy of a cyclic assembly fits: the RMSD that the results
// table reports for it, without fitting the copy's atoms anew for every correspondence tried.
#pragma once

#include <Eigen/Core>
#include <vector>

#include "geometry/cVector3.h"
#include "symmetry/RMSD.h"
#include "symmetry/cPointSymmetryGroup.h"

class cCyclicCopyFit {
public:
    // chains: per chain of the copy, the positions of its aligned atoms (each pair of chains is
    // matched over the atoms both have, as the fit matches them); order: the group's order.
    cCyclicCopyFit(const std::vector<std::vector<cVector3>>& chains, int order);

    // places: per chain its place around the ring, distinct, 0 .. order - 1; the rotation by k
    // places sends each chain onto the chain k places on. The RMSD (Å) that the table prints for
    // this correspondence: for a complete copy the global RMSD line (every rotation at the axis
    // the copy's fit finds); for an incomplete one the root mean square of its rows, each
    // rotation fitted on its own, rows that pair no atoms left out. NaN when no rotation pairs
    // two chains.
    double rmsd(const std::vector<int>& places);

private:
    // Sums over the atoms that chains k and l share, about the copy's mean (coordinates stay
    // small beside the distances between chains, so the sums keep their digits): the count,
    // sum p, sum q, sum p_a q_b, and sum p_a^2, sum q_a^2 (p of chain k, q of chain l).
    struct sPairSums {
        double count = 0.0;
        Eigen::Vector3d p = Eigen::Vector3d::Zero(), q = Eigen::Vector3d::Zero();
        Eigen::Vector3d pSquare = Eigen::Vector3d::Zero(), qSquare = Eigen::Vector3d::Zero();
        Eigen::Matrix3d products = Eigen::Matrix3d::Zero();
    };
    // Chains of one length keep the products of every two chains in one matrix (3 rows and
    // columns per chain) and each chain's sum; others keep each pair's sums.
    sPairSums pair(int k, int l) const;
    // Stores in the model the sums of the rotation by `shift` places (element `shift`).
    void storeElement(const std::vector<int>& places, const std::vector<int>& occupant, int shift);

    int count_ = 0;
    int order_ = 0;
    double length_ = 0.0;      // atoms per chain, when alike
    Eigen::MatrixXd gram_;     // sum p_a q_b of chains k, l at (3 k + a, 3 l + b), when alike
    Eigen::RowVectorXd sums_;  // sum p_a of chain k at 3 k + a, when alike
    std::vector<sPairSums> pairs_;  // per pair k * count + l, otherwise
    RMSD model_;
    cCnSymmetry group_;
};

// Of the solutions (per element of the cyclic group, the chain of the copy that takes it; indices
// at or past chains.size() stand for missing chains), the index of the one that the table would
// print the lowest RMSD for; the first of equal fits, and 0 when none pairs two chains. A single
// solution is taken without a fit (chains are then not read).
std::size_t bestFittingCorrespondence(const std::vector<std::vector<int>>& solutions,
                                      const std::vector<std::vector<cVector3>>& chains, int order);
