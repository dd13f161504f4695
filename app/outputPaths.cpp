// Output paths refused before the work: unwritable, or naming a file the run reads or writes.
#include "app/outputPaths.h"

#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "align/fileIdentity.h"
#include "align/outputProbe.h"
#include "app/cParameters.h"
#include "symmetry/fatalError.h"

namespace {

struct sNamedPath {
    const char* role;  // as the messages name it
    std::string path;
};

void requireWritable(const sNamedPath& output) {
    if (const int error = OutputOpenError(output.path))
        endRun(std::cerr, std::string("Cannot open the ") + output.role + " " + output.path +
                              " for writing: " + std::strerror(error));
}

}  // namespace

void holdStandardOutputWhenNamed(int argc, char** argv) {
    const FileIdentity standardOutput = GetStreamIdentity(STDOUT_FILENO);
    if (!standardOutput.regular) return;
    bool named = false;
    std::size_t words = 0;
    for (int i = 1; i < argc; ++i) {
        words += std::strlen(argv[i]) + 1;
        named = named || SameFile(standardOutput, GetFileIdentity(argv[i]));
    }
    if (!named) return;
    // The banner and the parsed options take a few kilobytes and at most a few times the
    // command line. The buffer lives as long as the stream, to the flush that exit does.
    const std::size_t size = 64 * 1024 + 4 * words;
    static char* buffer = nullptr;
    buffer = new (std::nothrow) char[size];
    if (buffer) std::setvbuf(stdout, buffer, _IOFBF, size);
}

void checkOutputPaths(const cParameters& parameters) {
    std::vector<sNamedPath> outputs;
    if (!parameters.outputPath.empty()) outputs.push_back({"output file", parameters.outputPath});
    if (!parameters.jsonPath.empty()) outputs.push_back({"JSON file", parameters.jsonPath});
    // Every file an output could overwrite: the inputs, then the outputs before it.
    std::vector<sNamedPath> taken{{"input PDB file", parameters.inputPath}};
    if (!parameters.trajectoryPath.empty()) taken.push_back({"trajectory", parameters.trajectoryPath});

    // The run report goes to standard output: a file there that is an input would be written
    // over (`1<> k.pdb`) or appended to (`>> t.dcd`). Checked first, since every refusal ends
    // the run through exit, which writes out what the stream holds.
    const FileIdentity standardOutput = GetStreamIdentity(STDOUT_FILENO);
    for (const sNamedPath& input : taken)
        if (SameFile(standardOutput, GetFileIdentity(input.path))) {
            // The banner and the command-line lines, held in the stream's buffer, must not reach it.
            __fpurge(stdout);
            endRun(std::cerr, std::string("Cannot write the standard output: it is the same file as the ") + input.role +
                                  " " + input.path);
        }

    for (const sNamedPath& output : outputs) {
        const FileIdentity id = GetFileIdentity(output.path);
        for (const sNamedPath& other : taken)
            if (SameFile(id, GetFileIdentity(other.path)))
                endRun(std::cerr, std::string("Cannot write the ") + output.role + " " + output.path +
                                      ": it is the same file as the " + other.role + " " + other.path);
        // The run report (and the table, without --output) goes to standard output: a file
        // there and a named output would write over each other.
        if (SameFile(id, standardOutput))
            endRun(std::cerr, std::string("Cannot write the ") + output.role + " " + output.path +
                                  ": it is the same file as the standard output");
        taken.push_back(output);
    }
    for (const sNamedPath& output : outputs) requireWritable(output);
}
