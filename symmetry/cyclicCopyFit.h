// How well a correspondence of one copy of a cyclic assembly fits: the RMSD that the results
// table reports for it, without fitting the copy's atoms anew for every correspondence tried.
#pragma once

#include <Eigen/Core>
#include <vector>

#include "structure/cPDBAtom.h"
#include "symmetry/RMSD.h"
#include "symmetry/cPointSymmetryGroup.h"

using tChainAtoms = std::vector<const std::vector<cPDBAtom>*>;  // per chain of the copy, its aligned atoms

class cCyclicCopyFit {
public:
    // chains: the copy's chains (each pair is matched over the atoms both have, as the fit
    // matches them); order: the group's order.
    cCyclicCopyFit(const tChainAtoms& chains, int order);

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
    sPairSums pair(int k, int l) const;
    // Stores in the model the sums of the rotation by `shift` places (element `shift`).
    void storeElement(const std::vector<int>& places, const std::vector<int>& occupant, int shift);

    int count_ = 0;
    int order_ = 0;
    std::vector<int> length_;  // per chain, its atoms
    // Per chain and per chain length met (lengths_, increasing), the sum and the sum of squares
    // of its first atoms, as many as that length or its own.
    std::vector<int> lengths_;
    std::vector<std::vector<Eigen::Vector3d>> sums_, squares_;
    // products_[k][l], l <= k: sum p q^T over the atoms chains k and l share; a row per chain,
    // so that no one allocation grows with the square of the chains.
    std::vector<std::vector<Eigen::Matrix3d>> products_;
    RMSD model_;
    cCnSymmetry group_;
};

// Of the solutions (per element of the cyclic group, the chain of the copy that takes it; indices
// at or past chains.size() stand for missing chains), the index of the one that the table would
// print the lowest RMSD for; the first of equal fits, and 0 when none pairs two chains. A single
// solution is taken without a fit (chains are then not read).
std::size_t bestFittingCorrespondence(const std::vector<std::vector<int>>& solutions, const tChainAtoms& chains,
                                      int order);
