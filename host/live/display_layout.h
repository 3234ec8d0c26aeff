#pragma once
// Where the adapter's picture lies in the window: the 4:3 shape a monitor
// gave every mode, whole-pixel or smooth scaling, and the mapping between
// window positions and the mouse driver's coordinates.

struct Extent {
    int width = 0;
    int height = 0;
};

struct PictureRect {
    int x = 0, y = 0;
    int width = 0, height = 0;
};

// The window's inside at scale 1: room for the widest shape (text mode's
// 720x540) so that a mode change never needs another window size.
constexpr Extent kWindowUnit{720, 540};

// The 4:3 shape a picture of this size filled on the monitor: 640x480 as it
// is; 320x200, 640x350 and 640x400 as 640x480; 720x400 text as 720x540.
Extent DisplayShape(Extent frame);

// The scale of a new window: the one asked for, or the largest whole one
// whose window fits into the usable part of the desktop (at least 1).
int ChooseWindowScale(int requested, Extent usable);

// The picture's place in an output area, centred. Whole-pixel scaling uses
// the largest whole multiple of the shape that fits (and fits the shape
// into a smaller area); smooth scaling fills the area at the shape's aspect.
PictureRect PlacePicture(Extent frame, Extent output, bool smooth);

// One axis: a window pixel to a driver coordinate (the centre of the pixel
// decides; outside the picture gives the nearest edge), and a driver
// coordinate to the window pixel that maps back to it.
int WindowToDriver(int windowPos, int rectStart, int rectLength, int driverRange);
int DriverToWindow(int driverPos, int rectStart, int rectLength, int driverRange);
