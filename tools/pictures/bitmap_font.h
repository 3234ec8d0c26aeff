#pragma once
// The team's small lettering: a proportional 5 x 7 font in a cell of ten
// rows (row 0 holds the dots of capital umlauts, capitals stand on rows
// 1-7, descenders reach row 9), with the German umlauts and sharp s.

#include <functional>
#include <string_view>

using PlotFunction = std::function<void(int x, int y)>;

constexpr int kSmallFontRows = 10;

// Width in pixels of UTF-8 text drawn at the given scale (one blank column
// between characters, none after the last).
int SmallTextWidth(std::string_view text, int scale);

// Calls plot for every set pixel; (x, y) is the top-left corner of the cell.
// Characters the font lacks are drawn as blanks.
void DrawSmallText(std::string_view text, int x, int y, int scale, const PlotFunction& plot);
