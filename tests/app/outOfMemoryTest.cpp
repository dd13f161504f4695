// Tests of the end of a run whose memory ran out: a message naming the stage and status 1, in
// place of the standard abort.
#include "app/outOfMemory.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "app/cInfo.h"
#include "tests/app/runProgram.h"
#include "tests/structure/tempFile.h"

namespace {

[[noreturn]] void throwBadAlloc() { throw std::bad_alloc(); }
[[noreturn]] void throwRuntimeError() { throw std::runtime_error("not memory"); }

// An exception leaving a noexcept function ends the process as an uncaught one would (the death
// test itself catches whatever its statement lets escape).
void stageThatThrows(void (*thrower)()) {
    static cInfo report(75);
    report.printInfo("Sequence alignment of chains");
    endRunWhenMemoryRunsOut(report);
    [thrower]() noexcept { thrower(); }();
}

}  // namespace

TEST(outOfMemory, UncaughtBadAllocEndsTheRunNamingTheStage) {
    EXPECT_EXIT(stageThatThrows(throwBadAlloc), testing::ExitedWithCode(1),
                "Error: memory ran out in the stage \"Sequence alignment of chains\"");
    EXPECT_EXIT(stageThatThrows(throwRuntimeError), testing::KilledBySignal(SIGABRT), "not memory");
}

TEST(outOfMemory, WholeRunUnderAnAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    // 2,000 one-residue chains: each of the three chain-by-chain tables takes 32 MB, more than
    // the 64 MB that the limit leaves.
    std::string pdb;
    for (int k = 0; k < 2000; ++k) {
        char line[96];
        std::snprintf(line, sizeof line, "ATOM  %5d  CA  ALA A   1    %8.3f   0.000   0.000  1.00  0.00\nTER\n", k + 1,
                      0.01 * k);
        pdb += line;
    }
    const cTempFile file(pdb);
    const sProgramRun run =
        runProgram({"/bin/sh", "-c", "ulimit -v 65536 && exec \"$0\" \"$@\"", quorixPath(), file.path(), "c2"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err, "Error: memory ran out in the stage \"Sequence alignment of chains\"\n");
    EXPECT_NE(run.out.find("=Sequence alignment of chains="), std::string::npos);  // the report is not lost
#endif
}

// Under any address-space limit that lets the program load, a run ends with a message (status 1,
// or 2 from the alignment engine) or succeeds; none aborts, as a std::bad_alloc thrown with no
// memory left for it would.
TEST(outOfMemory, NoAddressSpaceLimitEndsInAnAbort) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    const std::string pdb = std::string(QUORIX_TEST_DATA) + "/symmetry/c3_exact_ca.pdb";
    auto runUnder = [&](unsigned kb) {
        return runProgram({"/bin/sh", "-c", "ulimit -v " + std::to_string(kb) + " && exec \"$0\" \"$@\"", quorixPath(),
                           pdb, "c3"});
    };
    // The lowest limit under which the program loads (126 or 127: the loader could not start it).
    unsigned low = 1000, high = 1000000;
    while (high - low > 1) {
        const unsigned middle = (low + high) / 2;
        const int status = runUnder(middle).status;
        (status == 126 || status == 127 ? low : high) = middle;
    }
    // Start-up's first allocations are refused within a few hundred KB above it.
    for (unsigned kb = high; kb < high + 400; kb += 4) {
        const sProgramRun run = runUnder(kb);
        EXPECT_TRUE(run.status == 0 || run.status == 2 ||
                    (run.status == 1 && run.err.starts_with("Error: memory ran out in the stage \"")))
            << kb << " KB: " << run.status << " " << run.err;
    }
#endif
}
