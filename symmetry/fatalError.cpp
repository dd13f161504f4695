// Ending the process on a fatal input problem of the symmetry stages.
#include "symmetry/fatalError.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

std::function<void()>& fatalEndAction() {
    static std::function<void()> action;
    return action;
}

[[noreturn]] void endWithStatusOne() {
    std::function<void()> action = std::move(fatalEndAction());
    fatalEndAction() = nullptr;
    if (action) action();
    std::exit(1);
}

}  // namespace

void setFatalEndAction(std::function<void()> action) { fatalEndAction() = std::move(action); }

void endRun(std::ostream& out, std::string_view text) {
    out << text << std::endl;
    endWithStatusOne();
}

void checkStandardOutput() {
    // std::cout writes through stdout (they are synchronised), so one flush sends both. A write
    // that failed earlier left the error mark but not its reason (errno has moved on since), and
    // what the stream held then is gone; what was written after it is held again, and flushing
    // it asks the system once more.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = flushed ? 0 : errno;
    if (flushed && !std::ferror(stdout) && std::cout) return;
    std::fprintf(stderr, "Error: could not write the results to standard output%s%s\n", error ? ": " : "",
                 error ? std::strerror(error) : "");
    endWithStatusOne();
}
