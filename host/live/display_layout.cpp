/*
 * Integer geometry: DisplayShape gives the 4:3 shape, PlacePicture centres it in an output area,
 * and the two mapping functions convert one axis through the rectangle PlacePicture returns.
 */
#include "host/live/display_layout.h"

#include <algorithm>

Extent DisplayShape(Extent frame) {
    if (frame.width <= 0 || frame.height <= 0) return kWindowUnit;
    // Low-resolution modes sent every pixel twice across the line.
    int width = frame.width < 640 ? frame.width * std::max(1, 640 / frame.width) : frame.width;
    return {width, width * 3 / 4};
}

int ChooseWindowScale(int requested, Extent usable) {
    if (requested > 0) return requested;
    int scale = std::min(usable.width / kWindowUnit.width, usable.height / kWindowUnit.height);
    return std::max(1, scale);
}

static PictureRect Centred(int width, int height, Extent output) {
    return {(output.width - width) / 2, (output.height - height) / 2, width, height};
}

PictureRect PlacePicture(Extent frame, Extent output, bool smooth) {
    Extent shape = DisplayShape(frame);
    if (output.width <= 0 || output.height <= 0) return {};
    if (!smooth) {
        // The multiple is 0 when the area is smaller than the shape, which falls through to the
        // fitting below.
        int multiple = std::min(output.width / shape.width, output.height / shape.height);
        if (multiple >= 1) return Centred(shape.width * multiple, shape.height * multiple, output);
    }
    // The largest rectangle of the shape's aspect that fits.
    long long wide = static_cast<long long>(output.width) * shape.height;
    long long tall = static_cast<long long>(output.height) * shape.width;
    // Cross products avoid division: for output 1000x1000 and shape 640x480, wide 480000 <= tall
    // 640000, so width limits and the result is 1000x750.
    if (wide <= tall) return Centred(output.width, static_cast<int>(wide / shape.width), output);
    return Centred(static_cast<int>(tall / shape.height), output.height, output);
}

int WindowToDriver(int windowPos, int rectStart, int rectLength, int driverRange) {
    if (rectLength <= 0 || driverRange <= 0) return 0;
    long long offset = std::clamp(windowPos - rectStart, 0, rectLength - 1);
    // Rounds from the pixel centre: rect 1280 and range 640 send offset 1 to 3*640/2560 = 0 and
    // offset 2 to 5*640/2560 = 1.
    return static_cast<int>((2 * offset + 1) * driverRange / (2LL * rectLength));
}

int DriverToWindow(int driverPos, int rectStart, int rectLength, int driverRange) {
    if (rectLength <= 0 || driverRange <= 0) return rectStart;
    long long position = std::clamp(driverPos, 0, driverRange - 1);
    // Driver 0 with rect 1280 and range 640 gives rectStart + 1*1280/1280 = rectStart + 1, a pixel
    // that maps back to 0.
    return rectStart + static_cast<int>((2 * position + 1) * rectLength / (2LL * driverRange));
}
