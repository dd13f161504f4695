// The buffers that records, rows and path edges are appended to one at a time grow
// geometrically, so that n appends cost time in proportion to n, not to n squared.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "align/growBuffer.h"
#include "align/msa.h"
#include "align/pwPath.h"
#include "tests/align/engineTestUtil.h"

namespace {

using GrowthTest = EngineTest;

// The capacity after each of n appends to a new buffer.
using Appends = std::function<std::vector<unsigned>(unsigned)>;

std::vector<unsigned> FastaRecord(unsigned n) {
    GrowBuffer buffer;
    std::vector<unsigned> capacities;
    for (unsigned i = 0; i < n; ++i) {
        buffer.Append('A');
        capacities.push_back(buffer.capacity);
    }
    return capacities;
}

std::vector<unsigned> ReadingCacheRows(unsigned n) {
    MSA a;
    std::vector<unsigned> capacities;
    for (unsigned i = 0; i < n; ++i) {
        a.AppendSeq(new char[2]{'A', 0}, 1, nullptr);
        capacities.push_back(a.GetRowCapacity());
    }
    return capacities;
}

// A row holds its capacity in letters, the unset ones '?', then a NUL.
std::vector<unsigned> AlignmentColumns(unsigned n) {
    MSA a;
    a.SetSeqCount(1);
    std::vector<unsigned> capacities;
    unsigned capacity = 0;
    for (unsigned col = 0; col < n; ++col) {
        a.SetChar(0, col, 'A');
        const char* row = a.GetSeqBuffer(0);
        if (row[capacity] != 0) capacity = static_cast<unsigned>(strlen(row));
        capacities.push_back(capacity);
    }
    return capacities;
}

std::vector<unsigned> PathEdges(unsigned n) {
    PWPath path;
    std::vector<unsigned> capacities;
    for (unsigned i = 1; i <= n; ++i) {
        path.AppendEdge('M', i, i);
        capacities.push_back(path.GetEdgeCapacity());
    }
    return capacities;
}

}  // namespace

TEST_F(GrowthTest, EveryGrowthMultipliesTheCapacity) {
    const std::pair<const char*, Appends> buffers[] = {{"FASTA record", FastaRecord},
                                                       {"reading cache rows", ReadingCacheRows},
                                                       {"alignment columns", AlignmentColumns},
                                                       {"path edges", PathEdges}};
    // Far past the first room that each makes (at most 500).
    constexpr unsigned n = 20000;
    for (const auto& [name, appends] : buffers) {
        const std::vector<unsigned> capacities = appends(n);
        unsigned growths = 0, slowGrowths = 0;
        for (unsigned i = 1; i < n; ++i) {
            ASSERT_GT(capacities[i], i) << name;
            if (capacities[i] == capacities[i - 1]) continue;
            ++growths;
            // By half the capacity at least: a fixed step falls short once the capacity is a few
            // steps.
            if (capacities[i] - capacities[i - 1] < capacities[i - 1] / 2) ++slowGrowths;
        }
        EXPECT_EQ(slowGrowths, 0u) << name << ", in " << growths << " growths";
    }
}
