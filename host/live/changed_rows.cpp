/*
 * Finds the changed band by comparing rows with memcmp from the top down to the first difference
 * and from the bottom up to the last, so unchanged rows inside the band are included.
 */
#include "host/live/changed_rows.h"

#include <cstring>

RowSpan ChangedRows(const uint32_t* picture, const uint32_t* shown, int width, int height, bool sameSize) {
    if (!sameSize) return {0, height - 1};
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    auto same = [&](int row) {
        size_t at = static_cast<size_t>(row) * width;
        return std::memcmp(picture + at, shown + at, rowBytes) == 0;
    };
    RowSpan span;
    while (span.first < height && same(span.first)) ++span.first;
    if (span.first == height) return {};
    span.last = height - 1;
    while (span.last > span.first && same(span.last)) --span.last;
    return span;
}
