// Whole runs on wide noisy rings: copies of crambin 180 Å from the axis, noise on every
// coordinate, some chains taken out, moved off the ring or turned in place. The turn between two
// copies alone cannot tell neighbouring places apart there; where the chains lie on the ring
// can, and a chain off it must not stop the others from being placed by where they lie. Where
// the data cannot tell the true places from others, the correspondence printed must fit at
// least as well as the true one.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstdio>
#include <limits>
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
    double turn = 0.0;          // radians about the line through the chain's centre along the axis
};

// The copies' ATOM lines of a ring of `order` places, chain k at place k, with `noise` Å on every
// coordinate and each chain of `moves` shifted and turned rigidly.
std::vector<std::string> noisyRing(double noiseSigma, const std::vector<sMove>& moves, int order = kOrder) {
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
    std::vector<std::string> chains(order);
    for (int k = 0; k < order; ++k) {
        const Eigen::AngleAxisd turn(2.0 * kPi * k / order, axis);
        Eigen::Vector3d shift = Eigen::Vector3d::Zero();
        Eigen::AngleAxisd inPlace(0.0, axis);
        for (const sMove& move : moves)
            if (move.chain == kChainIds[k]) {
                const Eigen::Vector3d radial = turn * out;
                shift = move.shift * (move.direction.x() * radial + move.direction.y() * axis.cross(radial) +
                                      move.direction.z() * axis);
                inPlace = Eigen::AngleAxisd(move.turn, axis);
            }
        for (const std::string& line : lines) {
            const Eigen::Vector3d atom(std::stod(line.substr(30, 8)), std::stod(line.substr(38, 8)),
                                       std::stod(line.substr(46, 8)));
            const auto [dx, dy, dz] = draws<3>(noise, rng);
            const Eigen::Vector3d centre = turn * (180.0 * out);
            const Eigen::Vector3d p =
                centre + inPlace * (turn * (atom - mean)) + shift + Eigen::Vector3d(dx, dy, dz);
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

// Runs quorix on the chains named with the ring's group (and `extra` arguments) and returns its
// JSON rows; none when the run fails or finds no correspondence.
nlohmann::json ringRows(const std::vector<std::string>& chains, const std::string& ids,
                        const std::vector<std::string>& extra = {}) {
    cTempFile pdb(ringFile(chains, ids));
    cTempFile results("", "json");
    std::string name = "c";
    name += std::to_string(chains.size());
    std::vector<std::string> args = {quorixPath(), pdb.path(), name, "-p", "-j", results.path()};
    args.insert(args.end(), extra.begin(), extra.end());
    const sProgramRun run = runProgram(args);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    if (run.status != 0) return nlohmann::json::array();
    const nlohmann::json group = nlohmann::json::parse(readWholeFile(results.path())).at(0);
    return group.is_null() ? nlohmann::json::array() : group.at("transforms");
}

// The fit of a run: the root mean square of its rows' RMSDs (rows without one left out); infinite
// when there is no row to read.
double fitOf(const nlohmann::json& rows) {
    double sum = 0.0;
    int count = 0;
    for (const nlohmann::json& row : rows)
        if (!row.at("RMSD").is_null()) {
            sum += std::pow(row.at("RMSD").get<double>(), 2);
            ++count;
        }
    return count > 0 ? std::sqrt(sum / count) : std::numeric_limits<double>::infinity();
}

// The -P text of the ring's true correspondence for the chains named, in file order: the main
// generator sends each place to the next; slots past the chains present stand for the missing
// places, in increasing order.
std::string truePermutation(const std::string& ids, int order) {
    std::vector<int> slotOf(order, -1);
    for (std::size_t j = 0; j < ids.size(); ++j) slotOf[kChainIds.find(ids[j])] = static_cast<int>(j);
    int next = static_cast<int>(ids.size());
    for (int& slot : slotOf)
        if (slot < 0) slot = next++;
    std::vector<int> main(order);
    for (int place = 0; place < order; ++place) main[slotOf[place]] = slotOf[(place + 1) % order];
    std::string text = "(";
    for (int k = 0; k < order; ++k) text += std::to_string(main[k]) + (k + 1 < order ? "," : ")");
    return text;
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
    // file the rows pair the same chains (a row and its inverse alike), and they fit at least as
    // well as the true pairing (at this noise a pairing across one, two and three steps, each
    // row pairing one chain, may fit better).
    const std::vector<std::string> ring = noisyRing(2.0, {});
    for (std::string arc : {"CDE", "KLM", "qrs"}) {
        std::set<std::set<std::set<std::pair<char, char>>>> answers;
        do {
            const nlohmann::json rows = ringRows(ring, arc);
            std::set<std::set<std::pair<char, char>>> answer;
            for (const nlohmann::json& row : rows) {
                const std::vector<int> permutation = row.at("permutation").get<std::vector<int>>();
                std::set<std::pair<char, char>> pairs;
                for (std::size_t j = 0; j < arc.size(); ++j)
                    if (permutation[j] < static_cast<int>(arc.size()))
                        pairs.insert(std::minmax(arc[j], arc[permutation[j]]));
                if (!pairs.empty()) answer.insert(pairs);
            }
            answers.insert(answer);
            EXPECT_LE(fitOf(rows), fitOf(ringRows(ring, arc, {"-P", truePermutation(arc, kOrder)})) + 1e-4) << arc;
        } while (std::next_permutation(arc.begin(), arc.end()));
        EXPECT_EQ(answers.size(), 1u) << arc;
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

TEST(NoisyRingRun, PrintedCorrespondenceFitsAtLeastAsWellAsTheTrueOne) {
    // Rings where no one clue places every chain.
    const Eigen::Vector3d out(1, 0, 0), along(0, 1, 0), up(0, 0, 1);
    struct sCase {
        const char* what;
        int order;
        double noise;
        std::vector<sMove> moves;
        const char* ids;  // the chains present, in file order
    };
    const sCase cases[] = {
        {"one chain of an incomplete C30 turned in place by two thirds of a step: its turn points at the next "
         "place, its centre at its own",
         30, 0.7, {{'S', along, 0.0, 8.0 * kPi / 180.0}}, "ABCDEFIKLMNOPQSUVWXYZabcd"},
        {"six of sixty chains, one moved along the ring by more than half a step (18.8 Å): its centre points at "
         "the place beside its own, its turn at its own",
         60, 1.0, {{'F', along, -11.0}}, "EFPXr1"},
        {"the same", 60, 1.0, {{'E', along, -11.0}}, "ADENcg"},
        {"the same", 60, 1.0, {{'M', along, 12.0}}, "HKMg37"},
        {"the same", 60, 1.0, {{'M', along, 12.0}}, "IMOVpw"},
        {"a quarter of the chains moved off the ring each its own way: the circle through the centres and the "
         "neighbour graph no longer place them, their turns do",
         60, 1.0,
         {{'d', up, 14.0}, {'J', along, 13.0}, {'A', along, 11.0}, {'i', out, -12.0}, {'B', up, 11.0}, {'H', up, -16.0}},
         "ABCFHJQRVYbdeikorswxy156"},
        {"a complete C60 in a shuffled file order: the search may meet a wrong map first", 60, 0.5, {},
         "Trxq3cX2DI6FNkpEyGJi47WR0vHVLjZahgQSzPwKetf1YmsMnob5dOlCuUBA"},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(std::string(c.ids) + ": " + c.what);
        const std::vector<std::string> chains = noisyRing(c.noise, c.moves, c.order);
        const double truth = fitOf(ringRows(chains, c.ids, {"-P", truePermutation(c.ids, c.order)}));
        EXPECT_LE(fitOf(ringRows(chains, c.ids)), truth + 1e-4);
    }
}
