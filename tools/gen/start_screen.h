#pragma once
// "kv8start.scr": the launcher's start screen, a memory image of the
// colour text screen behind a 7-byte header.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "tools/gen/gen_status.h"
#include "tools/writers/indexed_image.h"

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr size_t kStartScreenHeaderSize = 7;

// text: 25 lines of up to 80 characters (UTF-8, padded with spaces).
// colours: a legend of "legend KEY HH description" lines (KEY one
// character, HH the attribute in hex), then a line "map" and 25 lines of 80
// keys, one per cell. Lines starting with "#" before "map" are comments.
// Labels name the sources in error messages.
GenStatus BuildStartScreen(std::string_view text, std::string_view textLabel, std::string_view colours,
                           std::string_view coloursLabel, std::vector<uint8_t>& file);

// From contentDir/startscreen.txt and contentDir/startscreen.colours.
GenStatus MakeStartScreen(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files);
