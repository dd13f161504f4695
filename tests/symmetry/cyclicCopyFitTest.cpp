// The fit of a cyclic copy's correspondence from sums over pairs of chains must be the fit that
// the results table prints for it: the global RMSD line of a complete copy, the root mean square
// of the rows of an incomplete one.
#include "symmetry/cyclicCopyFit.h"

#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <numbers>

#include "app/cInfo.h"
#include "app/cParameters.h"
#include "structure/cMolecule.h"
#include "symmetry/cSym.h"
#include "tests/geometry/randomSeed.h"
#include "tests/symmetry/syntheticAssembly.h"

namespace {

// Copies of crambin 40 Å from a tilted axis, chain k at places[k] of the ring, with noise.
synthetic::sAssembly ringAt(const std::vector<int>& places, int order, std::mt19937_64& rng) {
    std::normal_distribution<double> noise(0.0, 0.5);
    const Eigen::Vector3d axis = Eigen::Vector3d(1.0, 2.0, 2.0).normalized();
    const Eigen::Vector3d out = axis.cross(Eigen::Vector3d::UnitX()).normalized();
    synthetic::sAssembly assembly;
    for (int place : places) {
        const Eigen::AngleAxisd turn(2.0 * std::numbers::pi * place / order, axis);
        std::vector<cVector3>& chain = assembly.chains.emplace_back();
        for (const cVector3& atom : synthetic::crambinAtoms()) {
            const auto [dx, dy, dz] = draws<3>(noise, rng);
            const Eigen::Vector3d p = turn * (synthetic::toEigen(atom) + 40.0 * out) + Eigen::Vector3d(dx, dy, dz);
            chain.emplace_back(p.x(), p.y(), p.z());
        }
    }
    return assembly;
}

// The fit that the table prints for the placing, from a whole axis fit and the results.
double printedFit(cSym& sym, int order, const std::vector<int>& places) {
    const int a = static_cast<int>(places.size());
    std::vector<int> slotOf(order, -1);
    for (int k = 0; k < a; ++k) slotOf[places[k]] = k;
    int next = a;
    for (int& slot : slotOf)
        if (slot < 0) slot = next++;
    sym.permutationLength = order;
    sym.mainPermutation.assign(order, -1);
    sym.secondPermutation.assign(order, -1);
    for (int place = 0; place < order; ++place) sym.mainPermutation[slotOf[place]] = slotOf[(place + 1) % order];
    cCnSymmetry group(order);
    sym.initPermutations(&group);
    sym.computeAxis(&group);
    nlohmann::json document = nlohmann::json::array();
    std::FILE* out = std::tmpfile();
    sym.printResults(&group, out, &document);
    std::fclose(out);
    const nlohmann::json& result = document.at(0);
    if (result.contains("globalRMSD")) return result.at("globalRMSD").get<double>();
    double sum = 0.0;
    int rows = 0;
    for (const nlohmann::json& row : result.at("transforms"))
        if (!row.at("RMSD").is_null()) {
            sum += std::pow(row.at("RMSD").get<double>(), 2);
            ++rows;
        }
    return std::sqrt(sum / rows);
}

}  // namespace

TEST(cCyclicCopyFit, IsTheFitTheTablePrintsForEveryPlacing) {
    std::mt19937_64 rng = seededEngine("cCyclicCopyFit.Printed");
    cInfo info(75);
    info.setQuiet(true);
    cParameters parameters(&info);
    struct sCase {
        int order;
        std::vector<int> truth;
        std::vector<std::vector<int>> placings;  // tried, the truth among them
        int shortChain;                          // a chain with its last ten atoms unaligned, or -1
    };
    const sCase cases[] = {
        {5, {0, 1, 2, 3, 4}, {{0, 1, 2, 3, 4}, {0, 2, 1, 3, 4}, {0, 2, 4, 1, 3}}, -1},
        {8, {0, 1, 2, 5, 6}, {{0, 1, 2, 5, 6}, {0, 1, 3, 5, 6}, {0, 2, 1, 7, 4}}, -1},
        {2, {0, 1}, {{0, 1}}, -1},
        {7, {0, 3, 4}, {{0, 3, 4}, {0, 1, 2}}, 1},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "c" << c.order << " with " << c.truth.size() << " chains");
        cSym sym(&parameters, &info);
        synthetic::loadAssembly(sym, ringAt(c.truth, c.order, rng), false);
        if (c.shortChain >= 0) {
            std::vector<cPDBAtom>& atoms = sym.chains[c.shortChain]->alignedAtoms;
            atoms.resize(atoms.size() - 10);
        }
        tChainAtoms atoms;
        for (const cMolecule* chain : sym.chains) atoms.push_back(&chain->alignedAtoms);
        cCyclicCopyFit fit(atoms, c.order);
        for (const std::vector<int>& places : c.placings) {
            const double printed = printedFit(sym, c.order, places);
            EXPECT_NEAR(fit.rmsd(places), printed, 1e-9 * printed) << testing::PrintToString(places);
        }
    }
}
