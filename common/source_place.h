#pragma once
// The place in the source a call comes from, for the run time's error
// stops. The standard's std::source_location where the library has it; a
// stand-in with the same few members where it does not (the page build's
// library), built on the compiler's own builtins.

#if __has_include(<source_location>)
#include <source_location>
using SourcePlace = std::source_location;
#else
#include <cstdint>

struct SourcePlace {
    static constexpr SourcePlace current(const char* file = __builtin_FILE(), uint_least32_t line = __builtin_LINE(),
                                         const char* function = __builtin_FUNCTION()) noexcept {
        SourcePlace place;
        place.file = file;
        place.lineNumber = line;
        place.function = function;
        return place;
    }
    constexpr const char* file_name() const noexcept { return file; }
    constexpr const char* function_name() const noexcept { return function; }
    constexpr uint_least32_t line() const noexcept { return lineNumber; }
    constexpr uint_least32_t column() const noexcept { return 0; }

    const char* file = "";
    const char* function = "";
    uint_least32_t lineNumber = 0;
};
#endif
