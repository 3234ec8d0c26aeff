/*
 * Scales a band of picture rows into a target surface by nearest pixel. The span's picture rows
 * become the window rows whose centres fall on them, clipped to the placement and the target. Each
 * row is then filled by pixel repetition or through a column table. A row whose source row matches
 * the previous one is copied from the previous output row.
 */
#include "host/live/scale_rows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Ceiling division, for positive b only.
int CeilDiv(long long a, long long b) { return static_cast<int>((a + b - 1) / b); }

void RepeatPixels(const uint32_t* in, int count, int factor, uint32_t* out) {
    if (factor == 2) {
        for (int i = 0; i < count; ++i) out[2 * i] = out[2 * i + 1] = in[i];
        return;
    }
    for (int i = 0; i < count; ++i, out += factor) std::fill(out, out + factor, in[i]);
}

}  // namespace

RowSpan ScaleRows(const uint32_t* picture, Extent size, PictureRect place, RowSpan rows, uint32_t* target, int pitch,
                  Extent targetSize) {
    if (rows.last < rows.first || size.width <= 0 || size.height <= 0 || place.width <= 0 || place.height <= 0)
        return {};
    // Window row dy shows the picture row under its centre,
    // (2 dy + 1) height / (2 place.height), as a renderer's nearest-pixel
    // scaling does: the band's rows are those whose picture row lies in
    // the span.
    long long h = size.height, ph = place.height;
    // Example: a 200-row picture in 400 window rows with span rows 10 to 19 gives top
    // ceil(7800/400) = 20 and bottom ceil(15800/400) - 1 = 39. The row centres at dy 20 and 39
    // fall on source rows 10 and 19. The -place.y term clips rows above the target.
    int top = std::max({CeilDiv(2 * rows.first * ph - h, 2 * h), -place.y, 0});
    int bottom = std::min(
        {CeilDiv(2 * (rows.last + 1LL) * ph - h, 2 * h) - 1, targetSize.height - 1 - place.y, place.height - 1});
    int left = std::max(0, -place.x);
    int right = std::min(place.width, targetSize.width - place.x);
    if (bottom < top || right <= left) return {};
    // Whole multiples, the usual case, repeat each pixel without a table.
    int factor = left == 0 && right == place.width && place.width % size.width == 0 ? place.width / size.width : 0;
    // Kept between calls, so its storage is reused and only grows.
    static std::vector<int> columns;
    columns.resize(static_cast<size_t>(right - left));
    for (int dx = left; dx < right; ++dx)
        columns[dx - left] = static_cast<int>((2LL * dx + 1) * size.width / (2LL * place.width));
    const uint32_t* previous = nullptr;
    int previousSource = -1;
    for (int dy = top; dy <= bottom; ++dy) {
        // This is the same centre formula that top and bottom invert.
        int source = static_cast<int>((2LL * dy + 1) * h / (2 * ph));
        uint32_t* out = target + static_cast<std::ptrdiff_t>(place.y + dy) * pitch + place.x + left;
        // In this case the previous row and this one have the same clipped width, including after
        // RepeatPixels, where factor times size.width equals place.width.
        if (source == previousSource) {
            std::memcpy(out, previous, columns.size() * sizeof(uint32_t));
        } else {
            const uint32_t* in = picture + static_cast<std::ptrdiff_t>(source) * size.width;
            if (factor > 0)
                RepeatPixels(in, size.width, factor, out);
            else
                for (size_t i = 0; i < columns.size(); ++i) out[i] = in[columns[i]];
        }
        previous = out;
        previousSource = source;
    }
    // These are target rows, with the placement's offset added back; an empty span means nothing
    // was written.
    return {place.y + top, place.y + bottom};
}
