// FASTA: one record at a time from a C stream, and the FASTA readers and writers of Seq,
// SeqVect and MSA.
#include "align/fasta.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "align/alpha.h"
#include "align/diagnostics.h"
#include "align/growBuffer.h"
#include "align/msa.h"
#include "align/seq.h"
#include "align/seqVect.h"
#include "align/textFile.h"

namespace {

// FASTA output carries 60 letters a line.
constexpr unsigned FASTA_LINE = 60;
// Longest line (without its newline) of the line-based record reader is one less than this.
constexpr unsigned MAX_FASTA_LINE = 16000;

// Reached only when fgetc returned EOF but feof is unset. errno is copied first so that ferror and
// strerror cannot change it; the two messages tell a stream error flag apart from an EOF that has
// neither flag set.
[[noreturn]] void ReadError(FILE* f) {
    const int e = errno;
    if (ferror(f)) Quit("Error reading FASTA file, ferror=TRUE feof=FALSE errno=%d %s", e, strerror(e));
    Quit("Error reading FASTA file, fgetc=EOF feof=FALSE ferror=FALSE errno=%d %s", e, strerror(e));
}

// fgetc that tells a real end of file (EOF) from a read error (which ends the process).
int NextChar(FILE* f) {
    const int c = fgetc(f);
    // An EOF without feof is a failed read and ends the process, so callers see EOF only at the
    // real end of the file.
    if (c == EOF && !feof(f)) ReadError(f);
    return c;
}

// Breaks the line after every 60th letter except the last, then always ends the line: 130 letters
// give lines of 60, 60 and 10, and 120 letters give two lines with no empty third one. A count of
// 0 writes one empty line.
void PutLetters(TextFile& file, const char* letters, unsigned count) {
    for (unsigned i = 0; i < count; ++i) {
        file.PutChar(letters[i]);
        if ((i + 1) % FASTA_LINE == 0 && i + 1 < count) file.PutChar('\n');
    }
    file.PutChar('\n');
}

void PutRecord(TextFile& file, const char* name, const char* letters, unsigned count) {
    // A null name writes a bare ">".
    file.PutFormat(">%s\n", name ? name : "");
    PutLetters(file, letters, count);
}

// One record of GetFastaSeq, its buffers owned until they are handed on.
struct FastaRecord {
    std::unique_ptr<char[]> letters, label;
    unsigned length = 0;

    // Resetting frees the previous record's buffers unless a caller released them. At end of input
    // labelText stays null, so both pointers come back null and the result is false.
    bool Read(FILE* f, bool deleteGaps) {
        char* labelText = nullptr;
        letters.reset(GetFastaSeq(f, &length, &labelText, deleteGaps));
        label.reset(labelText);
        return letters != nullptr;
    }
};

}  // namespace

char* GetFastaSeq(FILE* f, unsigned* length, char** label, bool bDeleteGaps) {
    for (;;) {
        // Each record must start with '>', so blank lines or spaces before the first label end the
        // process. After a record the letters loop has pushed its '>' back, so this read sees it.
        int c = NextChar(f);
        if (c == EOF) return nullptr;
        if (c != '>') Quit("Invalid file format, expected '>' to start FASTA label");

        GrowBuffer labelBuffer;
        for (;;) {
            // Plain fgetc, because any EOF here ends the process whatever its cause. The label
            // stops at the first '\n' or '\r'; the '\n' of a CRLF pair is later skipped as white
            // space.
            c = fgetc(f);
            if (c == EOF) Quit("End-of-file or input error in FASTA label");
            if (c == '\n' || c == '\r') break;
            labelBuffer.Append(static_cast<char>(c));
        }

        GrowBuffer letters;
        // Starting from the label's line end means a '>' right after the header is accepted as the
        // start of the next record. previous is updated before white space is skipped, so '>' is
        // accepted only at the start of a line.
        int previous = c;
        for (;;) {
            c = NextChar(f);
            if (c == EOF) break;
            if (c == '>') {
                if (previous != '\n' && previous != '\r') Quit("Unexpected '>' in FASTA sequence data");
                ungetc(c, f);
                break;
            }
            previous = c;
            if (isspace(c)) continue;
            // Gaps are kept only for alignments; a sequence reader drops them.
            if (c == '-' || c == '.') {
                if (!bDeleteGaps) letters.Append(static_cast<char>(c));
                continue;
            }
            // Digits, '*' and other non-letters are warned about and dropped, not kept.
            if (!isalpha(c)) {
                if (isprint(c))
                    Warning("Invalid character '%c' in FASTA sequence data, ignored", c);
                else
                    Warning("Invalid byte hex %02x in FASTA sequence data, ignored", c);
                continue;
            }
            letters.Append(static_cast<char>(toupper(c)));
        }

        // A record without letters is skipped.
        if (letters.length == 0) continue;
        *length = letters.length;
        *label = labelBuffer.Release();
        return letters.Release();
    }
}

void SeqVect::FromFASTAFile(TextFile& file) {
    // Earlier contents are dropped, and gaps are deleted because a Seq holds residues only.
    Clear();
    FILE* f = file.GetStdioFile();
    FastaRecord record;
    while (record.Read(f, true)) {
        auto s = std::make_unique<Seq>();
        s->assign(record.letters.get(), record.letters.get() + record.length);
        s->SetName(record.label.get());
        // The Seq is released only after push_back has taken the pointer.
        push_back(s.release());
    }
}

void MSA::FromFASTAFile(TextFile& file) {
    Free();
    FILE* f = file.GetStdioFile();
    FastaRecord record;
    // Gaps are kept so that every row's length counts columns.
    while (record.Read(f, false)) {
        // The rows of an alignment share one length; a user's file may not.
        if (m_uSeqCount > 0 && record.length != m_uColCount)
            Quit("The rows of %s differ in length: row %s has %u columns, row %s has %u", file.GetFileName(),
                 m_szNames[0] ? m_szNames[0] : "", m_uColCount, record.label.get(), record.length);
        // The record keeps nulls after release, so the next Read frees nothing that the MSA now
        // owns.
        AppendSeq(record.letters.release(), record.length, record.label.release());
    }
}

bool Seq::FromFASTAFile(TextFile& file) {
    clear();
    std::vector<char> line(MAX_FASTA_LINE);
    // GetLine returning true means no line was left: true reports that no record was read and
    // leaves the Seq empty.
    if (file.GetLine(line.data(), MAX_FASTA_LINE)) return true;
    // The line just read is the one before the current line number.
    const char* name = file.GetFileName();
    if (line[0] != '>') Quit("Expecting '>' in FASTA file %s line %u", name, file.GetLineNr() - 1);
    const unsigned headerLine = file.GetLineNr() - 1;
    if (line[1] == 0) Quit("Missing annotation following '>' in FASTA file %s line %u", name, headerLine);
    SetName(line.data() + 1);

    for (;;) {
        // The position is saved so that a following '>' line can be put back for the next call.
        const TEXTFILEPOS pos = file.GetPos();
        if (file.GetLine(line.data(), MAX_FASTA_LINE)) break;
        if (line[0] == '>') {
            file.SetPos(pos);
            break;
        }
        const unsigned lineNr = file.GetLineNr() - 1;
        for (const char* p = line.data(); *p; ++p) {
            const unsigned char c = static_cast<unsigned char>(*p);
            // Gaps and white space are always dropped, and an unprintable byte ends the process,
            // which is stricter than GetFastaSeq.
            if (isspace(c) || c == '-' || c == '.') continue;
            if (!isprint(c)) Quit("Invalid byte hex %02x in FASTA file %s line %d", c, name, static_cast<int>(lineNr));
            // A printable letter outside the alphabet becomes the wildcard, so the length still
            // counts every residue in the file.
            if (!IsResidueChar(static_cast<char>(c))) {
                const char wildcard = GetWildcardChar();
                Warning("Invalid residue '%c' in FASTA file %s line %d, replaced by '%c'", c, name,
                        static_cast<int>(lineNr), wildcard);
                push_back(wildcard);
                continue;
            }
            push_back(static_cast<char>(toupper(c)));
        }
    }
    if (empty()) Quit("Empty sequence in FASTA file %s line %u", name, headerLine);
    // False means one record was read.
    return false;
}

void Seq::ToFASTAFile(TextFile& file) const { PutRecord(file, GetName(), data(), Length()); }

void SeqVect::ToFASTAFile(TextFile& file) const {
    for (const Seq* s : *this) s->ToFASTAFile(file);
}

void MSA::ToFASTAFile(TextFile& file) const {
    // Every row is written with m_uColCount letters, gaps included.
    for (unsigned row = 0; row < m_uSeqCount; ++row) PutRecord(file, m_szNames[row], m_szSeqs[row], m_uColCount);
}
