/*
 * LauncherErrorText turns the launcher's error numbers into German messages, with a general text
 * for any other number. LauncherRuntimeError frames that text with the module name and the number,
 * writes it to standard output in CP437 and stops the program with the same number.
 */
#include "launcher/launcher_runtime.h"

#include "common/cp437.h"
#include "machine/runtime/files.h"
#include "machine/runtime/stop.h"

std::string LauncherErrorText(int errorNumber) {
    switch (errorNumber) {
        case kLauncherFileNotFound: return "Datei nicht gefunden";
        case kLauncherInvalidFileMode: return "Falscher Dateimodus";
        case kLauncherOutOfMemory: return "Speicherkapazität reicht nicht aus";
        case kLauncherOutsideTextScreen: return "Speicheradresse außerhalb des Bildschirmspeichers";
        // Any number not listed above, such as 5, gets this general text.
        default: return "Unzulässiger Funktionsaufruf";
    }
}

[[noreturn]] void LauncherRuntimeError(int errorNumber) {
    // The place is the launcher's one code module and the step that failed.
    std::string message =
        "\r\n" + LauncherErrorText(errorNumber) + "\r\nModul KV8, Fehler " + std::to_string(errorNumber) + "\r\n";
    WriteStandardOutput(ToCp437(message));
    StopProgram(errorNumber);
}
