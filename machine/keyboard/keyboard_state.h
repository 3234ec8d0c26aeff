#pragma once
// Private to the keyboard model.
#include <cstdint>
#include <deque>

struct KeyboardCode {
    uint8_t code;
    int character;
    bool isRepeat;
};

struct KeyboardState {
    uint8_t latch = 0x9C;  // the release of the Enter that started the program
    int latchedCharacter = -1;
    bool latchRead = true;           // the controller holds the next code until this one is read
    std::deque<KeyboardCode> queue;  // codes waiting for the controller
    bool delivering = false;
    bool repeat = true;
    int heldCode = -1;  // the key that repeats, if any
    int heldCharacter = -1;
    bool down[128] = {};
};
