#pragma once
// What a step of the generator reports back: fine, or a message that says
// which file and what is wrong.

#include <string>
#include <utility>

struct GenStatus {
    bool ok = true;
    std::string message;
};

inline GenStatus GenFailure(std::string message) { return GenStatus{false, std::move(message)}; }
