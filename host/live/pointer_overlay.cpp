/*
 * Draws the mouse pointer into a 0x00RRGGBB frame, limited to a band of rows. In text mode it
 * inverts the character cell under the pointer. Otherwise it paints a fixed arrow, placed by
 * scaling the driver's coordinates to frame pixels. Both helpers clip to the frame and to the
 * band.
 */
#include "host/live/pointer_overlay.h"

#include <algorithm>
#include <iterator>

namespace {

// The arrow with its hot spot at the tip: 'X' black edge, 'o' white body.
constexpr int kArrowWidth = 11;
constexpr const char* kArrow[] = {
    "X          ", "XX         ", "XoX        ", "XooX       ", "XoooX      ", "XooooX     ",
    "XoooooX    ", "XooooooX   ", "XoooooooX  ", "XooooooooX ", "XoooooXXXXX", "XooXooX    ",
    "XoX XooX   ", "XX  XooX   ", "     XooX  ", "     XooX  ", "      XX   ",
};
constexpr int kTextColumns = 80, kTextRows = 25;
constexpr int kDriverCellSize = 8;  // text-mode driver units per cell, both ways

struct Rows {
    int first, last;
};

void DrawArrow(uint32_t* rgb, int width, Rows rows, int left, int top) {
    for (int row = 0; row < static_cast<int>(std::size(kArrow)); ++row) {
        int y = top + row;
        // Arrow rows outside the band are skipped, so a band redraw leaves other rows as they are.
        if (y < rows.first || y > rows.last) continue;
        for (int column = 0; column < kArrowWidth; ++column) {
            int x = left + column;
            char dot = kArrow[row][column];
            if (x < 0 || x >= width || dot == ' ') continue;
            rgb[static_cast<size_t>(y) * width + x] = dot == 'X' ? 0x000000u : 0xFFFFFFu;
        }
    }
}

void InvertCell(uint32_t* rgb, int width, int height, Rows rows, int column, int row) {
    // Cells split the frame into 80 by 25. A 720 by 400 frame gives 9 by 16 pixel cells, and
    // pixels left over at the right or bottom are never inverted.
    int cellWidth = width / kTextColumns, cellHeight = height / kTextRows;
    if (column < 0 || column >= kTextColumns || row < 0 || row >= kTextRows) return;
    // XOR with white inverts, and a second pass restores the colours, so rows outside the band
    // must not be touched again.
    for (int y = std::max(row * cellHeight, rows.first); y < (row + 1) * cellHeight && y <= rows.last; ++y)
        for (int x = column * cellWidth; x < (column + 1) * cellWidth; ++x)
            rgb[static_cast<size_t>(y) * width + x] ^= 0xFFFFFFu;
}

}  // namespace

void DrawPointer(uint32_t* rgb, int width, int height, const MousePointer& pointer, MouseRange range, int firstRow,
                 int lastRow) {
    if (!pointer.visible || width <= 0 || height <= 0 || range.width <= 0 || range.height <= 0) return;
    Rows rows{std::max(firstRow, 0), std::min(lastRow, height - 1)};
    if (pointer.textMode) {
        // There are 8 driver units per cell, so x 100, y 50 is column 12, row 6.
        InvertCell(rgb, width, height, rows, pointer.x / kDriverCellSize, pointer.y / kDriverCellSize);
        return;
    }
    // Driver units scale by the frame over the range: x 320 in a range 640 wide on a 320-wide
    // frame lands at pixel 160.
    DrawArrow(rgb, width, rows, pointer.x * width / range.width, pointer.y * height / range.height);
}
