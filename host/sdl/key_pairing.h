#pragma once
// A key press and the character the host's layout types with it arrive as
// two events (the press first); the machine wants them as one, so that a
// German layout's Z, ä or @ reach the program with the key's position and
// the printed character. A press that can type waits here for its text; one
// that cannot (Escape, arrows, Ctrl+key) goes on at once.

#include <cstdint>
#include <string_view>

#include "machine/pc_numbers.h"

struct KeyOutput {
    void (*press)(uint8_t makeCode, int character);  // character: code page 437, or -1 for the BIOS's own
    void (*release)(uint8_t makeCode);
};

struct KeyPairing {
    bool pending = false;
    uint8_t makeCode = 0;
    uint64_t deadlineNs = 0;
};

// How long a press waits for its text: an input method may send it a
// little later than the press; a dead key sends none.
constexpr uint64_t kTextWaitNs = 30'000'000;
// Text that belongs to no press (an input method's, or one that came too
// late) is typed on the space bar's code, as Alt and the number pad did.
constexpr uint8_t kLooseTextCode = kScanSpace;

void PairKeyDown(KeyPairing& pairing, uint8_t makeCode, bool mayType, uint64_t wallNs, const KeyOutput& out);
void PairKeyUp(KeyPairing& pairing, uint8_t makeCode, const KeyOutput& out);
// UTF-8 text from the host; characters code page 437 lacks are left out.
void PairText(KeyPairing& pairing, std::string_view utf8, const KeyOutput& out);
// A press that got no text by its deadline goes on as a key that typed
// nothing (character 0), rather than as the US layout's character.
void PairExpire(KeyPairing& pairing, uint64_t wallNs, const KeyOutput& out);
// Sends a waiting press now, as PairExpire would later.
void PairFlush(KeyPairing& pairing, const KeyOutput& out);
