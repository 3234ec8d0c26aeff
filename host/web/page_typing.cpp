#include "host/web/page_typing.h"

#include <algorithm>

#include "common/cp437.h"
#include "host/headless/keys.h"
#include "host/headless/script.h"

namespace {

void Add(std::deque<TypedKey>& keys, uint64_t atNs, uint8_t make, int character, bool down) {
    keys.push_back({.atNs = atNs, .make = make, .character = character, .down = down});
}

}  // namespace

void QueueTypedText(std::deque<TypedKey>& keys, std::string_view utf8, uint64_t startNs) {
    // The last queued key is a release, a gap before the next press.
    uint64_t at = keys.empty() ? startNs : std::max(startNs, keys.back().atNs + kKeyGapNs);
    for (size_t pos = 0; pos < utf8.size();) {
        long c = NextUtf8(utf8, pos);
        if (c < 0) return;
        // Line ends and other controls come as the device's own key events.
        if (c < 0x20 && c != '\t') continue;
        int code = Cp437FromUnicode(static_cast<char32_t>(c));
        KeyStroke stroke;
        if (code < 0 || !KeyForCharacter(static_cast<uint8_t>(code), stroke)) continue;
        for (uint8_t m : stroke.modifiers) Add(keys, at, m, -1, true);
        Add(keys, at, stroke.code, stroke.character, true);
        at += kKeyHoldNs;
        Add(keys, at, stroke.code, -1, false);
        for (auto m = stroke.modifiers.rbegin(); m != stroke.modifiers.rend(); ++m) Add(keys, at, *m, -1, false);
        at += kKeyGapNs;
    }
}
