#pragma once
// The icon: the title's first letter from the reader's menu picture, its
// sunset colours and stars around it, resampled to any square size.

#include <cstdint>
#include <vector>

// size x size pixels of red, green, blue, row by row, top first.
std::vector<uint8_t> MakeIconPixels(int size);
