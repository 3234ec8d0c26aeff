// Reading an article into a doubly linked list of fixed-size line records.
#include <algorithm>
#include <cstring>
#include <new>

#include "machine/runtime/files.h"
#include "reader/viewers/lister_state.h"

namespace {

constexpr size_t kLineLimit = 255;
constexpr size_t kTabSpaces = 8;
constexpr size_t kHeapReserve = 300;  // what must stay free for the rest of the program
constexpr char kTab = 0x09, kBell = 0x07;

TextLine* NewLine(const std::string& text, TextLine* previous) {
    TextLine* line = new (HeapAllocate(sizeof(TextLine))) TextLine{};
    line->length = static_cast<uint8_t>(std::min<size_t>(text.size(), kLineChars));
    std::memcpy(line->text, text.data(), line->length);
    line->prev = previous;
    return line;
}

}  // namespace

void ExpandLine(std::string& line) {
    for (size_t at = line.find(kTab); at != std::string::npos; at = line.find(kTab, at + kTabSpaces)) {
        line.replace(at, 1, kTabSpaces, ' ');
        if (line.size() > kLineLimit) line.resize(kLineLimit);
    }
    std::replace(line.begin(), line.end(), kBell, ' ');
}

// A file larger than the heap is shown as far as it was read: reading ends
// quietly while the reserve is still free.
void ReadTextLines() {
    TextFile file;
    OpenTextFile(file, lister.fileName);
    lister.lineCount = 0;
    TextLine* previous = nullptr;
    while (!AtTextEnd(file) && HeapLargestFreeBlock() > kHeapReserve) {
        std::string text = ReadTextLine(file);
        ExpandLine(text);
        TextLine* line = NewLine(text, previous);
        if (previous)
            previous->next = line;
        else
            lister.firstLine = line;
        ++lister.lineCount;
        previous = line;
    }
    CloseTextFile(file);
}
