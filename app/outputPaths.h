// The run's output paths, checked before any work is done.
#pragma once

class cParameters;

// Called before anything is printed: when standard output is a file that a word of the command
// line names (the PDB file given as `1<> k.pdb`, say), gives the stream a buffer large enough for
// everything printed before checkOutputPaths, so that none of it reaches the file before the
// check refuses the run, however long the command line.
void holdStandardOutputWhenNamed(int argc, char** argv);

// Ends the run (message on standard error, status 1) when standard output is an input (the PDB
// file, the trajectory; nothing printed so far reaches it), or when the output file or the JSON
// file names the same file as the other, as an input or as standard output, or cannot be opened
// for writing (through the links at the end of its path). Nothing is truncated here: an existing
// file is opened and closed as it is, and a missing one is created and removed again, so that a
// run that ends before its results leaves every file as it found it.
void checkOutputPaths(const cParameters& parameters);
