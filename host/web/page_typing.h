#pragma once
// Text from the device's keyboard (a phone's arrives as text, not as key
// events) as the keys a PC keyboard would press for it, timed as a
// script's type is: each character a press held and a gap after, so that a
// program polling the keyboard sees every one. No browser here, so that it
// is tested natively.

#include <cstdint>
#include <deque>
#include <string_view>

struct TypedKey {
    uint64_t atNs = 0;   // machine time of the press or release
    uint8_t make = 0;    // make code
    int character = -1;  // the press's code page 437 character, -1 for a release
    bool down = false;
};

// Appends text's keys from startNs on (or after the last one queued);
// characters code page 437 lacks are left out.
void QueueTypedText(std::deque<TypedKey>& keys, std::string_view utf8, uint64_t startNs);
