// The trajectory made ready before the work: a pipe (`-d <(zcat t.dcd.gz)`) made readable like
// a file, and a path without a readable header refused.
#pragma once

class cParameters;

// A pipe can be read once, front to back, and tells no size, while every group tested reads the
// whole trajectory, measured first. When the trajectory path names a pipe, it is copied here,
// before any work, to an anonymous file in the temporary folder ($TMPDIR when set and not empty,
// else /tmp) that lasts as long as the run, and `trajectorySource` names that copy; messages keep
// the path given. A pipe that cannot be read, or a copy that cannot be written (a full disk),
// ends the run with a message on standard error and status 1. Any other path is left as it is.
void keepPipedTrajectory(cParameters& parameters);
// Ends the run (status 1) when the trajectory (its copy, for a pipe) has no readable header:
// it cannot be opened (the reader's own lines, then the system's reason), or it opens but is a
// folder or a device, is empty, ends inside its header or is no DCD file; the message, "Error in
// trajectory <path>: ...", goes to standard error. Call after keepPipedTrajectory.
void requireTrajectoryHeader(const cParameters& parameters);
