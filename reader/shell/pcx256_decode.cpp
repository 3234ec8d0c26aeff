// The run-length data of a picture, read through a 4096-byte buffer and
// copied line by line into video memory the moment a line is complete.
#include <algorithm>

#include "machine/machine.h"
#include "machine/runtime/heap.h"
#include "reader/shell/pcx256_state.h"

namespace {

constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint8_t kMapMask = 0x02;
constexpr uint8_t kRunMarker = 0xC0;

constexpr int kRowBytes256 = 320;  // mode 13h: one byte a pixel
constexpr int kRowBytesPlanar = 80;
constexpr int kMaxWidth256 = 320;
constexpr int kMaxWidthMono = 640;

void OpenPictureData() {
    if (!TryOpenFile(pcx.file, pcx.fileName)) PcxFailure("Fehler in Datei ");
}

void FillReadBuffer() {
    // The byte wanted is data byte dataPos, after the 128-byte header.
    SeekFile(pcx.file, pcx.dataPos + kPcxHeaderBytes - 1);
    SetIoChecks(false);
    BlockReadSome(pcx.file, pcx.readBuffer, kPcxBufferBytes);
    int readError = IoResult();
    SetIoChecks(true);
    if (readError != 0) {
        CloseFile(pcx.file);
        PcxFailure("Fehler beim Lesen der Datei ");
    }
    pcx.readIndex = 0;
}

// Screen row lineRow for the 256-colour and one-plane layouts, one lower
// for the planar one: the rows above keep the black of the fresh mode.
void CopyFinishedLine() {
    const PcxHeader& h = pcx.header;
    if (pcx.pcx256Colours) {
        pcx.imageWidth = static_cast<int16_t>(std::min<int>(pcx.imageWidth, kMaxWidth256));
        if (pcx.imageWidth > 0)
            CopyToMemory(kGraphicsSegment, static_cast<uint16_t>(pcx.lineRow * kRowBytes256), pcx.lineBuffer,
                         static_cast<size_t>(pcx.imageWidth));
    } else if (h.nPlanes == 1) {
        pcx.imageWidth = static_cast<int16_t>(std::min<int>(pcx.imageWidth, kMaxWidthMono));
        if (pcx.imageWidth >= 8)
            CopyToMemory(kGraphicsSegment, static_cast<uint16_t>(pcx.lineRow * kRowBytesPlanar), pcx.lineBuffer,
                         static_cast<size_t>(pcx.imageWidth / 8));
    } else {
        size_t count = std::min<size_t>(h.bytesPerLine, kRowBytesPlanar);
        for (int plane = 0; plane < h.nPlanes; ++plane) {
            PortOut(kSequencerIndex, kMapMask);
            PortOut(kSequencerData, static_cast<uint8_t>(1 << plane));
            CopyToMemory(kGraphicsSegment, static_cast<uint16_t>((pcx.lineRow + 1) * kRowBytesPlanar),
                         pcx.lineBuffer + plane * h.bytesPerLine, count);
        }
    }
}

// Stores one decoded run. The surplus of a run that passed the line's end
// counts towards the next line but stays where it was written. Lines
// shorter than a run can pile that surplus up beyond the buffer: what does
// not fit is counted and dropped.
void StoreRun(uint8_t value, int count) {
    int room = kPcxBufferBytes - pcx.lineFill;
    if (room > 0) std::fill_n(pcx.lineBuffer + pcx.lineFill, std::min(count, room), value);
    pcx.lineFill = static_cast<uint16_t>(pcx.lineFill + count);
    if (pcx.lineFill >= pcx.lineBytes) {
        ++pcx.lineRow;
        pcx.lineFill = static_cast<uint16_t>(pcx.lineFill - pcx.lineBytes);
        CopyFinishedLine();
    }
}

bool PictureDone() {
    return pcx.dataPos >= pcx.fileSize - kPcxHeaderBytes || pcx.lineRow >= pcx.imageHeight ||
           pcx.lineRow >= pcx.screenRows;
}

}  // namespace

uint8_t ReadPcxByte() {
    ++pcx.dataPos;
    if (pcx.readIndex >= kPcxBufferBytes) FillReadBuffer();
    return pcx.readBuffer[pcx.readIndex++];
}

void DecodePcxPicture() {
    OpenPictureData();
    pcx.fileSize = FileSize(pcx.file);
    pcx.readIndex = kPcxBufferBytes;
    pcx.lineFill = 0;
    pcx.lineRow = 0;
    pcx.dataPos = 0;
    pcx.lineBuffer = static_cast<uint8_t*>(HeapAllocate(kPcxBufferBytes));
    do {
        int count = 1;
        uint8_t value = ReadPcxByte();
        if (value >= kRunMarker) {
            count = value - kRunMarker;
            value = ReadPcxByte();
        }
        StoreRun(value, count);
    } while (!PictureDone());
    HeapFree(pcx.lineBuffer, kPcxBufferBytes);
    pcx.lineBuffer = nullptr;
    CloseFile(pcx.file);
}
