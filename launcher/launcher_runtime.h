#pragma once
// The launcher was written in another language than the reader, and its
// run time words its stops in German, completed with the module's name and
// the place of the error.

#include <string>

constexpr int kLauncherFileNotFound = 2;
constexpr int kLauncherOutOfMemory = 8;
constexpr int kLauncherOutsideTextScreen = 9;
constexpr int kLauncherInvalidFileMode = 12;

[[noreturn]] void LauncherRuntimeError(int errorNumber);
std::string LauncherErrorText(int errorNumber);
