// The three standard descriptors held open for the whole run.
#pragma once

// Gives each of descriptors 0, 1 and 2 that the caller left closed (`>&-`) a stand-in on
// /dev/null, so that no file the program opens later takes its number: text for standard output
// would otherwise land in that file (a log, an output) and count as written. The stand-ins make
// the stream fail instead: 0 is opened for writing only and 1 and 2 for reading only, so that a
// read of standard input or a write to standard output or error fails with EBADF, as on a closed
// descriptor, and the program reports it. Call it first in main, before any file is opened.
void holdStandardDescriptors();
