// Ending a run whose memory ran out with a message that names the stage.
#pragma once

class cInfo;

// From this call on, a std::bad_alloc that no stage catches ends the process with
// "Error: memory ran out in the stage ..." on standard error (the stage whose title the report
// printed last), the work of the fatal end (the results of the groups already reported) and
// status 1, instead of the standard abort. Every other uncaught exception keeps the standard
// end. The report must live until the process ends.
void endRunWhenMemoryRunsOut(const cInfo& report);
// Call first in main. From then on an allocation that operator new cannot make throws
// std::bad_alloc as it would without this, but with memory put aside for it, so that a stage
// that catches it still gives its own message and an uncaught one ends the run as above, however
// tight the memory (a low `ulimit -v`) instead of aborting the process. Once that memory is spent,
// or where it could not be had, a refused allocation ends the run at once with the message above
// ("start-up" before the report names a stage), as corvid's does outside its run with the
// engine's message (app/corvidMain.cpp).
void endRunWhenAllocationIsRefused();
