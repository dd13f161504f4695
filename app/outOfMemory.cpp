// Ending a run whose memory ran out: the uncaught std::bad_alloc reported in the run's terms.
#include "app/outOfMemory.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string_view>

#include "app/cInfo.h"
#include "symmetry/fatalError.h"

namespace {

const cInfo* runReport = nullptr;
std::terminate_handler standardEnd = nullptr;
// Memory put aside at start-up for throwing std::bad_alloc and handling it; null once spent, or
// when even it could not be had.
void* reserve = nullptr;
constexpr std::size_t kReserveBytes = 64 << 10;

// The message naming the stage, the work of the fatal end, status 1. Nothing here allocates
// before the message is out (the stage title is already held by the report).
[[noreturn]] void endMemoryRanOut() {
    const auto* stages = runReport ? &runReport->getTimings() : nullptr;
    char text[256];
    std::snprintf(text, sizeof text, "Error: memory ran out in the stage \"%s\"",
                  !stages || stages->empty() ? "start-up" : stages->back().first.c_str());
    endRun(std::cerr, std::string_view(text));
}

// Runs where an exception found no handler, before any unwinding: the stages' objects are still
// there, so the fatal end can write what earlier groups reported.
[[noreturn]] void endOnUncaughtException() {
    if (const std::exception_ptr thrown = std::current_exception()) {
        try {
            std::rethrow_exception(thrown);
        } catch (const std::bad_alloc&) {
            endMemoryRanOut();
        } catch (...) {
        }
    }
    if (standardEnd) standardEnd();
    std::abort();
}

// operator new's handler. A std::bad_alloc needs memory of its own, and the C++ library's
// emergency store for it is itself allocated at load time: under a limit just above what loading
// takes, it is missing, and a throw with no memory left aborts. The reserve, freed, makes room
// for the throw and for whatever catches it (a stage's own message, or the end above); without
// it the run ends here.
void onRefusedAllocation() {
    if (!reserve) endMemoryRanOut();
    std::free(reserve);
    reserve = nullptr;
    throw std::bad_alloc();
}

}  // namespace

void endRunWhenAllocationIsRefused() {
    reserve = std::malloc(kReserveBytes);
    std::set_new_handler(onRefusedAllocation);
}

void endRunWhenMemoryRunsOut(const cInfo& report) {
    runReport = &report;
    standardEnd = std::set_terminate(endOnUncaughtException);
}
