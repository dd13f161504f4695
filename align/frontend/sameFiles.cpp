// RefuseSameFiles and RefuseUnwritableOutputs: the files that the options name, checked before
// any of them is opened.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "align/corvid.h"
#include "align/fileIdentity.h"
#include "align/frontend/commandLine.h"
#include "align/frontend/commands.h"
#include "align/options.h"
#include "align/outputProbe.h"
#include "align/textUtils.h"

namespace {

enum class Role {
    Input,
    Output,
    // An extra output of an alignment: written with the main output, which it leaves empty
    // unless a format flag is given.
    Extra,
    // Written with the main output, and only then (the score file).
    WithResult,
    // The log: written from the start to the end of every run.
    Log,
};

struct FileOption {
    const char* name;
    Role role;
    // "-" names standard input or output here, not a file.
    bool dashIsStream;
};

// Every option that names a file the program reads or writes.
const FileOption FILE_OPTIONS[] = {
    {"out", Role::Output, true},           {"FASTAOut", Role::Extra, true},
    {"MSFOut", Role::Extra, true},         {"CLWOut", Role::Extra, true},
    {"CLWStrictOut", Role::Extra, true},   {"HTMLOut", Role::Extra, true},
    {"PHYIOut", Role::Extra, true},        {"PHYSOut", Role::Extra, true},
    {"ScoreFile", Role::WithResult, false}, {"Log", Role::Log, false},
    {"LogA", Role::Log, false},            {"Tree1", Role::Output, true},
    {"Tree2", Role::Output, true},         {"ComputeWeights", Role::Output, false},
    {"DistMx1", Role::Output, false},      {"DistMx2", Role::Output, false},
    {"in", Role::Input, true},             {"in1", Role::Input, true},
    {"in2", Role::Input, true},            {"SPScore", Role::Input, true},
    {"Matrix", Role::Input, true},         {"UseTree", Role::Input, true},
    {"UseTree_NoWarn", Role::Input, true},
};

// The flags that choose the main output's format (WriteOutputFiles).
const char* const FORMAT_FLAGS[] = {"FASTA", "MSF", "clw", "clwstrict", "HTML", "PHYI", "PHYS"};

// A file named by an option, as the commands will open it.
struct NamedFile {
    const FileOption* option;
    const char* value;
    FileIdentity identity;
};

// False when the option is not given or names no file: a stream ("-"), or nothing (an empty
// name, which is no log and is refused for every other output).
bool Resolve(const FileOption& option, NamedFile& file) {
    file.option = &option;
    file.value = ValueOpt(option.name);
    if (!file.value || *file.value == 0) return false;
    const bool matrix = std::string(option.name) == "Matrix";
    const std::string path = matrix ? MatrixFilePath(file.value) : std::string(file.value);
    if (option.dashIsStream && path == "-") return false;
    file.identity = GetFileIdentity(path);
    return true;
}

// The files that the options name that will be opened: the outputs or the inputs. -loga wins
// over -log: only the log that will be written counts.
std::vector<NamedFile> GivenFiles(bool outputs) {
    const bool appendLog = ValueOpt("LogA") != nullptr;
    std::vector<NamedFile> files;
    for (const FileOption& option : FILE_OPTIONS) {
        if ((option.role != Role::Input) != outputs || (appendLog && std::string(option.name) == "Log")) continue;
        NamedFile file;
        if (Resolve(option, file)) files.push_back(file);
    }
    return files;
}

// Whether the main output stays empty: extra outputs are named and no format flag is given.
bool MainOutputEmptied() {
    for (const char* flag : FORMAT_FLAGS)
        if (FlagOpt(flag)) return false;
    for (const FileOption& option : FILE_OPTIONS)
        if (option.role == Role::Extra && ValueOpt(option.name)) return true;
    return false;
}

// Whether a run that reads or writes `file` may write on standard output too: when an output is
// named "-", when the command prints its score there, or when the main output goes there (-out
// not given) and is written. An emptied main output still takes a lone input sequence, or the
// alignment saved at the time limit, as FASTA; those runs write no extra output and no score
// file, so only the inputs and the other outputs (the log, the tree and matrix files) meet it.
// A run that writes its main output only for a lone sequence writes none of its other files
// but the log then.
bool StandardOutputMeets(const NamedFile& file, const Command& command) {
    for (const FileOption& option : FILE_OPTIONS) {
        if (option.role == Role::Input || !option.dashIsStream) continue;
        const char* value = ValueOpt(option.name);
        if (value && strcmp(value, "-") == 0) return true;
    }
    if (command.printsScore) return true;
    if (ValueOpt("out")) return false;
    const Role role = file.option->role;
    switch (command.mainOutput) {
        case MainOutput::None: return false;
        case MainOutput::Result: return true;
        case MainOutput::Formatted:
            return !MainOutputEmptied() || role == Role::Input || role == Role::Output || role == Role::Log;
        case MainOutput::LoneSequence: return role == Role::Input || role == Role::Log;
    }
    return true;
}

// The files of -savewindow <w>, in the working folder, when the command writes them; the window
// number is read as the parameters read it.
std::vector<std::string> SavedWindowFiles(const Command& command) {
    const char* window = ValueOpt("SaveWindow");
    if (!command.savesWindow || !window) return {};
    const unsigned w = static_cast<unsigned>(strtol(window, nullptr, 10));
    std::vector<std::string> files;
    for (const char* part : {"inaln", "inseqs", "outaln"}) files.push_back(Format("win%u_%s.tmp", w, part));
    return files;
}

}  // namespace

void RefuseSameFiles() {
    const std::vector<NamedFile> outputs = GivenFiles(true), inputs = GivenFiles(false);
    auto refuse = [](const NamedFile& a, const NamedFile& b) {
        fprintf(stderr, "Options -%s %s and -%s %s name the same file\n", a.option->name, a.value, b.option->name,
                b.value);
        exit(1);
    };
    for (size_t i = 0; i < outputs.size(); ++i) {
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (SameFile(outputs[i].identity, outputs[j].identity)) refuse(outputs[i], outputs[j]);
        for (const NamedFile& input : inputs)
            if (SameFile(outputs[i].identity, input.identity)) refuse(outputs[i], input);
    }
    // Standard output redirected to a file that an option names too: the two would write over
    // each other, or the run over its input (`1<> s.fa`, `>> s.fa`), which it reads first.
    const Command command = ChosenCommand();
    const FileIdentity standardOutput = GetStreamIdentity(STDOUT_FILENO);
    for (const std::vector<NamedFile>* files : {&outputs, &inputs})
        for (const NamedFile& file : *files)
            if (SameFile(file.identity, standardOutput) && StandardOutputMeets(file, command)) {
                fprintf(stderr, "Option -%s %s names the same file as the standard output\n", file.option->name,
                        file.value);
                exit(1);
            }
}

void RefuseUnwritableOutputs() {
    for (const FileOption& option : FILE_OPTIONS) {
        const char* value = ValueOpt(option.name);
        // An empty log name keeps the log off, as no log option does.
        if (option.role == Role::Input || option.role == Role::Log || !value || *value != 0) continue;
        fprintf(stderr, "Cannot open -%s for writing: the file name is empty\n", option.name);
        exit(1);
    }
    for (const NamedFile& output : GivenFiles(true))
        if (const int error = OutputOpenError(output.value)) {
            fprintf(stderr, "Cannot open -%s %s for writing: %s\n", output.option->name, output.value,
                    strerror(error));
            exit(1);
        }
    const char* window = ValueOpt("SaveWindow");
    for (const std::string& file : SavedWindowFiles(ChosenCommand()))
        if (const int error = OutputOpenError(file)) {
            fprintf(stderr, "Cannot open %s of -SaveWindow %s for writing: %s\n", file.c_str(), window,
                    strerror(error));
            exit(1);
        }
}
