// Run: one command of the engine program, chosen by its options.
#include <utility>

#include "align/diagnostics.h"
#include "align/frontend/commands.h"
#include "align/frontend/diagonals.h"
#include "align/frontend/localAlign.h"
#include "align/frontend/refineW.h"
#include "align/frontend/subFamAlign.h"
#include "align/options.h"
#include "align/progress.h"
#include "align/timeLimit.h"

Command ChosenCommand() {
    // The alignment of -in that stops at the cluster-only tree or writes the weights file writes
    // its main output only for a lone input sequence.
    const bool loneSequenceOnly = (FlagOpt("ClusterOnly") && ValueOpt("Tree1")) || ValueOpt("ComputeWeights");
    const Command alignment = {DoCorvid, loneSequenceOnly ? MainOutput::LoneSequence : MainOutput::Formatted, false,
                               false};
    // The first command given runs: -refine wins over every other, -sw included.
    const std::pair<bool, Command> commands[] = {
        {FlagOpt("Refine"), {Refine, MainOutput::Formatted, false, false}},
        {FlagOpt("RefineW"), {DoRefineW, MainOutput::Formatted, false, true}},
        {FlagOpt("ProfDB"), {ProfDB, MainOutput::Result, false, false}},
        {FlagOpt("SW"), {Local, MainOutput::Result, false, false}},
        {ValueOpt("SPScore") != nullptr, {DoSP, MainOutput::None, false, false}},
        {FlagOpt("Profile"), {Profile, MainOutput::Formatted, false, false}},
        {FlagOpt("PPScore"), {PPScore, MainOutput::None, true, false}},
        {FlagOpt("PAS"), {ProgAlignSubFams, MainOutput::Result, false, false}},
        {FlagOpt("MakeTree"), {DoMakeTree, MainOutput::Result, false, false}}};
    for (const auto& [given, command] : commands)
        if (given) return command;
    return alignment;
}

void Run() {
    SetStartTime();
    Log("Started %s\n", GetTimeAsStr());
    ChosenCommand().run();
    // The command's alignments are gone: no save may find one of them.
    ClearCurrentAlignment();
    ListDiagSavings();
    Log("Finished %s\n", GetTimeAsStr());
}
