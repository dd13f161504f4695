// Whole runs on a wide noisy ring: sixty copies of crambin 180 Å from the axis, 1 Å of noise on
// every coordinate, some chains taken out and some moved off the ring. The turn between two
// copies alone cannot tell neighbouring places apart there; where the chains lie on the ring
// can, and a chain off it must not stop the others from being placed by where they lie.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/app/runProgram.h"
#include "tests/geometry/randomSeed.h"
#include "tests/structure/tempFile.h"

namespace {

constexpr int kOrder = 60;
constexpr double kPi = 3.141592653589793;
const std::string kChainIds = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz01234567";

struct sMove {
    char chain;
    Eigen::Vector3d direction;  // in the ring's frame: x out from the axis, y along the ring, z the axis
    double shift;               // Å
};

// The copies' ATOM lines, chain k at place k, with `noise` Å on every coordinate and each chain
// of `moves` shifted rigidly.
std::vector<std::string> noisyRing(double noiseSigma, const std::vector<sMove>& moves) {
    std::mt19937_64 rng = seededEngine("NoisyRingRun");
    std::normal_distribution<double> noise(0.0, noiseSigma);
    std::vector<std::string> lines;
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (const std::string& line : splitLines(readWholeFile(std::string(QUORIX_TEST_DATA) + "/structure/1crn.pdb")))
        if (line.rfind("ATOM", 0) == 0) {
            lines.push_back(line);
            mean += Eigen::Vector3d(std::stod(line.substr(30, 8)), std::stod(line.substr(38, 8)),
                                    std::stod(line.substr(46, 8)));
        }
    mean /= static_cast<double>(lines.size());
    const Eigen::Vector3d axis = Eigen::Vector3d(1.0, 2.0, 2.0) / 3.0;
    const Eigen::Vector3d out = Eigen::Vector3d(2.0, -1.0, 0.0).normalized();
    std::vector<std::string> chains(kOrder);
    for (int k = 0; k < kOrder; ++k) {
        const Eigen::AngleAxisd turn(2.0 * kPi * k / kOrder, axis);
        Eigen::Vector3d shift = Eigen::Vector3d::Zero();
        for (const sMove& move : moves)
            if (move.chain == kChainIds[k]) {
                const Eigen::Vector3d radial = turn * out;
                shift = move.shift * (move.direction.x() * radial + move.direction.y() * axis.cross(radial) +
                                      move.direction.z() * axis);
            }
        for (const std::string& line : lines) {
            const Eigen::Vector3d atom(std::stod(line.substr(30, 8)), std::stod(line.substr(38, 8)),
                                       std::stod(line.substr(46, 8)));
            const auto [dx, dy, dz] = draws<3>(noise, rng);
            const Eigen::Vector3d p = turn * (atom - mean + 180.0 * out) + shift + Eigen::Vector3d(dx, dy, dz);
            char xyz[32];
            std::snprintf(xyz, sizeof xyz, "%8.3f%8.3f%8.3f", p.x(), p.y(), p.z());
            chains[k] += line.substr(0, 21) + kChainIds[k] + line.substr(22, 8) + xyz + line.substr(54) + "\n";
        }
    }
    return chains;
}

// The chains named, in that order, as a PDB file's text.
std::string ringFile(const std::vector<std::string>& chains, const std::string& ids) {
    std::string text;
    for (char id : ids) text += chains[kChainIds.find(id)];
    return text + "END\n";
}

// Runs quorix on the chains named with c60 and returns its JSON rows.
nlohmann::json ringRows(const std::vector<std::string>& chains, const std::string& ids) {
    cTempFile pdb(ringFile(chains, ids));
    cTempFile results("", "json");
    const sProgramRun run = runProgram({quorixPath(), pdb.path(), "c60", "-p", "-j", results.path()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    if (run.status != 0) return nlohmann::json::array();
    return nlohmann::json::parse(readWholeFile(results.path())).at(0).at("transforms");
}

// The number of places a row moves the chains it pairs by: 0 when it pairs none, -1 when they
// move by different numbers; `ids` names the chains in file order.
int rowStep(const nlohmann::json& row, const std::string& ids) {
    const std::vector<int> permutation = row.at("permutation").get<std::vector<int>>();
    std::set<int> steps;
    for (std::size_t j = 0; j < ids.size(); ++j)
        if (permutation[j] < static_cast<int>(ids.size()))
            steps.insert((static_cast<int>(kChainIds.find(ids[permutation[j]])) -
                          static_cast<int>(kChainIds.find(ids[j])) + kOrder) % kOrder);
    return steps.empty() ? 0 : steps.size() == 1 ? *steps.begin() : -1;
}

}  // namespace

TEST(NoisyRingRun, ChainsArePlacedByWhereTheyLieWithChainsMissingOrOffTheRing) {
    // Every row pairs the chains across one step, a step of its own. Right pairings fit to about
    // 2.5 Å (the noise of two copies), 2.9 Å with a chain moved off the ring, 3.9 Å with two;
    // rows that pair some chains across neighbouring places fit to 3.8 to 6.6 Å.
    const Eigen::Vector3d out(1, 0, 0), along(0, 1, 0), up(0, 0, 1);
    struct sCase {
        const char* gone;
        std::vector<sMove> moves;
        double rmsd;  // above every row's
    };
    const sCase cases[] = {
        {"Q", {}, 3.0},
        {"CJSak", {{'K', along, 8.0}}, 3.0},
        {"CJSak", {{'A', out, -6.0}}, 3.0},  // the first chain, from which the others' turns are read
        {"CJSak", {{'K', up, 12.0}, {'c', along, -10.0}}, 4.2},
    };
    const std::vector<std::string> ring = noisyRing(1.0, {});
    for (const sCase& c : cases) {
        std::string label = std::string("without ") + c.gone;
        for (const sMove& move : c.moves) label += std::string(", ") + move.chain + " moved";
        SCOPED_TRACE(label);
        const std::vector<std::string> chains = c.moves.empty() ? ring : noisyRing(1.0, c.moves);
        std::string present;
        for (char id : kChainIds)
            if (std::string(c.gone).find(id) == std::string::npos) present += id;
        std::set<int> steps;
        int wrongRows = 0;
        double worst = 0.0;
        for (const nlohmann::json& row : ringRows(chains, present)) {
            const int step = rowStep(row, present);
            if (step <= 0 || !steps.insert(step).second) ++wrongRows;
            worst = std::max(worst, row.at("RMSD").get<double>());
        }
        EXPECT_EQ(steps.size(), static_cast<std::size_t>(kOrder - 1));
        EXPECT_EQ(wrongRows, 0);
        EXPECT_LT(worst, c.rmsd);
    }
}

TEST(NoisyRingRun, ThreeChainsArePairedAlikeInEveryFileOrder) {
    // Three neighbours of the ring with 2 Å of noise: the turns alone cannot tell one step from
    // two, and the circle through three centres always fits. In every order of the chains in the
    // file, the rows that pair chains pair them across one and two steps (either sense).
    const std::vector<std::string> ring = noisyRing(2.0, {});
    for (std::string arc : {"CDE", "KLM", "qrs"}) {
        do {
            std::multiset<int> measured;
            for (const nlohmann::json& row : ringRows(ring, arc))
                if (const int step = rowStep(row, arc); step != 0)
                    measured.insert(step < 0 ? step : std::min(step, kOrder - step));
            EXPECT_EQ(measured, (std::multiset<int>{1, 1, 2, 2})) << arc;
        } while (std::next_permutation(arc.begin(), arc.end()));
    }
}

TEST(NoisyRingRun, FewChainsWithOneOffTheRingArePlacedByTheirTurns) {
    // Three centres or more always lie near some ring through wrong places; with one of a few
    // chains moved, the turns must decide. Every row pairs the chains across one step, and
    // together the rows make the steps between the chains' true places.
    const Eigen::Vector3d out(1, 0, 0), along(0, 1, 0), up(0, 0, 1);
    const std::pair<const char*, sMove> cases[] = {
        {"ABCDK", {'K', along, 12.0}}, {"GHIJYc", {'c', along, -12.0}}, {"GHIJYc", {'H', out, 10.0}},
        {"MNOPQ", {'O', up, 12.0}},    {"AEFGt", {'E', along, 10.0}},    {"ACFMY", {'M', out, -12.0}},
        {"Ucfijm", {'f', out, -10.0}},
    };
    for (const auto& [ids, move] : cases) {
        SCOPED_TRACE(std::string(ids) + ", " + move.chain + " moved");
        const std::string present = ids;
        std::set<int> expected, measured;
        for (char i : present)
            for (char j : present)
                if (i != j)
                    expected.insert((static_cast<int>(kChainIds.find(j)) - static_cast<int>(kChainIds.find(i)) + kOrder) %
                                    kOrder);
        for (const nlohmann::json& row : ringRows(noisyRing(1.0, {move}), present))
            if (const int step = rowStep(row, present); step != 0) measured.insert(step);
        EXPECT_EQ(measured, expected);
    }
}
