#pragma once
// DOS text files of lines with DOS line ends, opened by bare name on the
// machine's drive; every operation checked (file_checks.h). Reading
// accepts CR LF or LF and stops at Ctrl-Z; a line is at most 255
// characters, the rest is skipped. A text file created with an empty name
// is the standard output.

#include <cstdio>
#include <string>

#include "machine/runtime/file_checks.h"

struct TextFile {
    std::FILE* handle = nullptr;
    std::string name;
    bool writable = false;
    bool standardOutput = false;
    bool ended = false;  // Ctrl-Z or the end seen
    int lookahead = -1;
};

void OpenTextFile(TextFile& file, const std::string& name, Where where = Where::current());
void CreateTextFile(TextFile& file, const std::string& name, Where where = Where::current());
std::string ReadTextLine(TextFile& file, Where where = Where::current());
bool AtTextEnd(TextFile& file, Where where = Where::current());
void WriteText(TextFile& file, const std::string& text, Where where = Where::current());
void WriteTextLine(TextFile& file, const std::string& text, Where where = Where::current());
void CloseTextFile(TextFile& file, Where where = Where::current());
