// Typed lines in a window of their own, and saving the votes under a typed
// file name.
#include <algorithm>

#include "common/cp437.h"
#include "platform/console/console.h"
#include "reader/charts/charts_dialog.h"
#include "reader/charts/charts_file.h"
#include "reader/charts/dialog_kit.h"

namespace {

constexpr int kScreenColumns = 80, kScreenRows = 25;
constexpr size_t kLeastWidth = 40;
constexpr uint8_t kFieldAttribute = 0x07;  // light grey on black

// What DOS's error numbers mean, for the line above a name asked again.
std::string DosErrorText(int error) {
    const char* words = nullptr;
    switch (error) {
        case kFileNotFound: words = "Datei nicht gefunden"; break;
        case kPathNotFound: words = "Pfad nicht gefunden"; break;
        case kTooManyOpenFiles: words = "Zu viele offene Dateien"; break;
        case kAccessDenied: words = "Zugriff verweigert"; break;
        case kDiskWriteError: words = "Schreibfehler (Datenträger voll?)"; break;
        default: break;
    }
    std::string text = "Fehler " + std::to_string(error);
    return words ? text + ": " + ToCp437(words) : text;
}

}  // namespace

// The window stands 12 rows below the top of the one it opens in; where
// that would run off the screen, it moves up (or left) until it fits.
std::string InputWindow(const std::string& prompt, const std::string& note) {
    int w = static_cast<int>(std::max({prompt.size(), note.empty() ? 0 : note.size() + 2, kLeastWidth}));
    int wx = WindowMin() & 0xFF, wy = WindowMin() >> 8;
    int left = 5, top = 12, right = w + 5, bottom = 17;
    int below = wy + bottom - kScreenRows, beyond = wx + right - kScreenColumns;
    if (below > 0) {
        top -= below;
        bottom -= below;
    }
    if (beyond > 0) {
        left -= beyond;
        right -= beyond;
    }
    OpenWindow(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
               static_cast<int16_t>(bottom));
    WriteCentred(1, prompt);
    if (!note.empty()) WriteCentred(2, note);
    GoToColumnRow(1, 3);
    WriteString("  ");
    SetTextAttribute(kFieldAttribute);
    WriteString(std::string(static_cast<size_t>(w - 6), ' '));
    GoToColumnRow(3, 3);
    std::string line = ReadLine();
    CloseWindow();
    return line;
}

// A name that cannot be created, or a write that fails on the way, would
// lose every vote: the reason is shown and the name asked again, and a
// file left half written is removed. The voter's name is asked once.
void SaveChartsResult() {
    std::string note, voter;
    bool voterAsked = false;
    for (;;) {
        std::string name = InputWindow("Und 'nen netten Dateinamen:", note);
        TextFile file;
        int error = OpenChartsResult(file, name);
        if (error == 0) {
            if (!voterAsked) voter = InputWindow("Name:");
            voterAsked = true;
            error = WriteChartsResult(file, voter);
            if (error == 0) return;
            if (!name.empty()) RemoveChartsResult(name);
        }
        note = DosErrorText(error);
    }
}
