/*
 * Implements DOS text files over host stdio handles: reading splits lines at CR, LF or CR LF,
 * writing passes text through, and each host call is checked and may carry an injected fault. A
 * one-character lookahead, shared by ReadTextLine and AtTextEnd, lets a lone CR end a line and
 * lets the end test peek without losing a character. The ended flag latches once EOF or Ctrl-Z is
 * seen, so later reads return EOF without touching the handle.
 */
#include "machine/runtime/text_files.h"

#include "machine/runtime/file_calls.h"
#include "machine/runtime/standard_output.h"

static constexpr int kCtrlZ = 0x1A;
static constexpr size_t kTextLineLimit = 255;

void OpenTextFile(TextFile& file, const std::string& name, Where where) {
    file.ended = false;
    // A character peeked in a file opened earlier into this record must not be read from the new
    // one.
    file.lookahead = -1;
    file.standardOutput = false;
    OpenOnDrive(file, name, false, where);
}

void CreateTextFile(TextFile& file, const std::string& name, Where where) {
    file.ended = false;
    file.standardOutput = name.empty();
    if (file.standardOutput) {
        // No host file is opened for the standard output; only the DOS call is charged.
        DosCall();
        file.writable = true;
        return;
    }
    OpenOnDrive(file, name, true, where);
}

static int NextTextChar(TextFile& file) {
    if (file.lookahead >= 0) {
        int c = file.lookahead;
        file.lookahead = -1;
        return c;
    }
    // After Ctrl-Z the bytes that follow it are never read.
    if (file.ended) return EOF;
    int c = std::fgetc(file.handle);
    if (c == EOF || c == kCtrlZ) {
        file.ended = true;
        return EOF;
    }
    return c;
}

std::string ReadTextLine(TextFile& file, Where where) {
    std::string line;
    if (!FileReady(file.handle, where)) return line;
    if (int fault = InjectedFault(file.name, FileOperation::Read)) {
        FailFileCall(fault, where);
        return line;
    }
    for (int c = NextTextChar(file); c != EOF; c = NextTextChar(file)) {
        if (c == '\n') break;
        if (c == '\r') {
            int after = NextTextChar(file);
            // A CR followed by another character ends the line and keeps that character: "A\rB"
            // reads as "A", then "B".
            if (after != '\n' && after != EOF) file.lookahead = after;
            break;
        }
        // Characters past 255 are consumed but dropped, so the next read starts on the next line.
        if (line.size() < kTextLineLimit) line += static_cast<char>(c);
    }
    return line;
}

bool AtTextEnd(TextFile& file, Where where) {
    if (!FileReady(file.handle, where)) return true;
    if (file.lookahead >= 0) return false;
    int c = NextTextChar(file);
    if (c == EOF) return true;
    file.lookahead = c;
    return false;
}

void WriteText(TextFile& file, const std::string& text, Where where) {
    if (file.standardOutput) {
        DosCall();
        WriteStandardOutput(text);
        return;
    }
    if (!FileReady(file.handle, where)) return;
    int fault = InjectedFault(file.name, FileOperation::Write);
    // The first fault found wins: an injected one, then a file not open for output, then a short
    // write.
    if (fault == 0 && !file.writable) fault = kFileNotOpenForOutput;
    if (fault == 0 && std::fwrite(text.data(), 1, text.size(), file.handle) != text.size()) fault = kDiskWriteError;
    if (fault) FailFileCall(fault, where);
}

void WriteTextLine(TextFile& file, const std::string& text, Where where) { WriteText(file, text + "\r\n", where); }

void CloseTextFile(TextFile& file, Where where) {
    if (file.standardOutput) {
        // Only the flag is reset, since no host handle was opened.
        file.standardOutput = false;
        return;
    }
    if (!FileReady(file.handle, where)) return;
    int fault = 0;
    // A failed flush is remembered, but the handle is still closed before the fault is raised.
    if (file.writable && std::fflush(file.handle) != 0) fault = kDiskWriteError;
    CloseHostFile(file.handle);
    if (fault) FailFileCall(fault, where);
}
