// Stand-ins for the standard descriptors that the caller closed.
#include "app/standardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

const char* const kStreamNames[] = {"standard input", "standard output", "standard error"};

bool isClosed(int fd) { return fcntl(fd, F_GETFD) == -1 && errno == EBADF; }

// Opening /dev/null cannot fail on a working system; where it does (a bare container), the run
// is refused before it could write into the wrong file, with status 1 as the refusals of both
// programs before any work. Standard error may be the closed one: the message then goes
// nowhere, but the status still tells.
[[noreturn]] void endWithoutStandIn(int fd) {
    std::fprintf(stderr, "Cannot open /dev/null to stand in for the closed %s: %s\n", kStreamNames[fd],
                 std::strerror(errno));
    std::exit(1);
}

}  // namespace

void holdStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (!isClosed(fd)) continue;
        // The lowest free number: fd itself, since the lower ones are open by now.
        const int standIn = open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        if (standIn < 0) endWithoutStandIn(fd);
        if (standIn != fd) {
            if (dup2(standIn, fd) < 0) endWithoutStandIn(fd);
            close(standIn);
        }
    }
}
