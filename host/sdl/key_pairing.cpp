/*
 * Holds at most one press at a time: a key up, another press, text or the deadline decides whether
 * it goes out with a character, with 0, or alone with -1.
 */
#include "host/sdl/key_pairing.h"

#include "common/cp437.h"

void PairFlush(KeyPairing& pairing, const KeyOutput& out) {
    if (!pairing.pending) return;
    pairing.pending = false;
    // Character 0: the press typed nothing.
    out.press(pairing.makeCode, 0);
}

void PairKeyDown(KeyPairing& pairing, uint8_t makeCode, bool mayType, uint64_t wallNs, const KeyOutput& out) {
    PairFlush(pairing, out);
    if (!mayType) {
        // Sent at once with -1, leaving the character to the machine's BIOS.
        out.press(makeCode, -1);
        return;
    }
    pairing.pending = true;
    pairing.makeCode = makeCode;
    // Example: a press at wall time 100 ms waits for its text until 130 ms.
    pairing.deadlineNs = wallNs + kTextWaitNs;
}

void PairKeyUp(KeyPairing& pairing, uint8_t makeCode, const KeyOutput& out) {
    PairFlush(pairing, out);
    out.release(makeCode);
}

void PairText(KeyPairing& pairing, std::string_view utf8, const KeyOutput& out) {
    size_t at = 0;
    while (at < utf8.size()) {
        long unicode = NextUtf8(utf8, at);
        // Malformed UTF-8 drops the rest of the text.
        if (unicode < 0) return;
        int character = Cp437FromUnicode(static_cast<char32_t>(unicode));
        if (character < 0) continue;
        if (pairing.pending) {
            pairing.pending = false;
            out.press(pairing.makeCode, character);
        } else {
            out.press(kLooseTextCode, character);
            out.release(kLooseTextCode);
        }
    }
}

void PairExpire(KeyPairing& pairing, uint64_t wallNs, const KeyOutput& out) {
    if (pairing.pending && wallNs >= pairing.deadlineNs) PairFlush(pairing, out);
}
