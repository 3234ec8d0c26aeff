#pragma once
// The standard output: where a program's text without a file goes. The
// console library takes it over; before that, and for DOS itself, it is
// the BIOS teletype.

#include <string>

using StandardOutputFn = void (*)(const std::string& text);
// Each program starts with the teletype; its console library sets its own.
void SetStandardOutput(StandardOutputFn write);
void WriteStandardOutput(const std::string& text);
// DOS's own output: the BIOS teletype, which writes in every mode.
void TeletypeWrite(const std::string& text);
