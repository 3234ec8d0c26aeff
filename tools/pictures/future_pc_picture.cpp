// "Dein Compi in 3 Jahren...": the PC of the near future as the team sees
// it coming. A tower taller than the desk with a cooling tower on top, a
// hurricane fan, a row of CD drives and a floppy drive under cobwebs, a
// keyboard with far too many keys, and on the little monitor the new
// operating system still loading. Red notes point out the highlights.

#include <cmath>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// The row where the wall ends and the desk begins; the wall loop, the desk loop and the desk edge
// all split on it.
constexpr int kDeskTop = 150;

const Rgb kCase = Hex(0xD8D4C4);  // the beige of every PC case
const Rgb kShade = Hex(0xA8A494);
const Rgb kDark = Hex(0x302C28);
const Rgb kNote = Hex(0xD01818);

// A single-colour, scale-1 helper without a shadow, used for the display digits, the screen text
// and the notes.
void Text(RgbImage& image, const std::string& text, int x, int y, Rgb colour) {
    DrawSmallText(text, x, y, 1, [&](int px, int py) { SetPixel(image, px, py, colour); });
}

void PaintRoom(RgbImage& image) {
    for (int y = 0; y < kDeskTop; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = Mix(Hex(0x8CA8C0), Hex(0x5C7890), static_cast<float>(y) / kDeskTop);
            // One dot at offset (3,3) inside every other 6×6 cell, in a checker pattern. For
            // example, (3,3) lies in cell sum 0 and gets a dot, while (9,3) lies in cell sum 1 and
            // gets none.
            if ((x / 6 + y / 6) % 2 == 0 && ((x % 6) == 3 && (y % 6) == 3)) {
                c = Mix(c, Hex(0xFFFFFF), 0.25f);  // wallpaper dots
            }
            SetPixel(image, x, y, c);
        }
    }
    for (int y = kDeskTop; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Dividing x by 40 but y by only 1.5 stretches the noise into long horizontal grain.
            // The weight factor falls from 1.1 at the desk edge to about 0.49 on the last row,
            // pulling the grain toward the first colour.
            const float grain = FractalNoise(static_cast<float>(x) / 40, static_cast<float>(y) / 1.5f, 3, 17);
            SetPixel(image, x, y,
                     Mix(Hex(0x6A3C1C), Hex(0xB07840), grain * (1.1f - static_cast<float>(y - kDeskTop) / 80)));
        }
    }
    // A one-pixel line on row kDeskTop marks the desk's front edge.
    FillRectRgb(image, 0, kDeskTop, kWidth - 1, kDeskTop, Hex(0xD8A060));
}

// A box seen from the front and a little from the right and above.
void PaintBox(RgbImage& image, float x0, float y0, float x1, float y1, float depth, Rgb front) {
    // Depth recedes 0.7 right and 0.5 up per unit. The side and top faces are filled before the
    // front rectangle, so the front covers their shared edges.
    const float dx = depth * 0.7f, dy = depth * 0.5f;
    FillPolygon(image, {{x1, y0}, {x1 + dx, y0 - dy}, {x1 + dx, y1 - dy}, {x1, y1}}, Scale(front, 0.7f));
    FillPolygon(image, {{x0, y0}, {x0 + dx, y0 - dy}, {x1 + dx, y0 - dy}, {x1, y0}}, Mix(front, Hex(0xFFFFFF), 0.3f));
    FillRectRgb(image, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) - 1, static_cast<int>(y1) - 1,
                front);
}

void PaintCoolingTower(RgbImage& image, float cx, float base, float height) {
    for (int y = static_cast<int>(base - height); y <= static_cast<int>(base); ++y) {
        // Half-width is narrowest, at 9, at the waist t = 0.35. It is about 12 at the top, where
        // (0.35/0.65)^1.6 ≈ 0.37, and 17 at the base.
        const float t = (static_cast<float>(y) - (base - height)) / height;  // 0 top, 1 base
        const float half = 9 + 5 * std::pow(std::fabs(t - 0.35f) / 0.65f, 1.6f) * 1.6f;
        for (int x = static_cast<int>(cx - half); x <= static_cast<int>(cx + half); ++x) {
            const float u = (static_cast<float>(x) - cx) / half;
            // u runs from -1 at the left rim to 1 at the right, shading the tower across its
            // width.
            SetPixel(image, x, y, Mix(Hex(0xE8E8E0), Hex(0x808078), Clamp01(0.5f + 0.5f * u)));
        }
    }
    // Steam rising off it.
    for (int k = 0; k < 7; ++k) {
        // Seven puffs climb 26 px and drift right along a sine wobble. Their radius grows from 7
        // to 13 while their opacity falls from 0.75 to 0.30.
        const float t = static_cast<float>(k) / 6;
        FillDisc(image, cx - 4 + 10 * t + 3 * std::sin(t * 7), base - height - 6 - 26 * t, 7 + 6 * t, Hex(0xF4F4F4),
                 0.75f - 0.45f * t);
    }
}

void PaintFan(RgbImage& image, float cx, float cy, float r) {
    // This disc is 2 px wider than the blades and is left showing as the fan's dark rim.
    FillDisc(image, cx, cy, r + 2, kDark);
    for (int y = static_cast<int>(cy - r); y <= static_cast<int>(cy + r); ++y) {
        for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > r) {
                continue;
            }
            // Blades turning so fast they smear into a disc.
            const float a = std::atan2(dy, dx) + d / r * 0.8f;
            const float blade = 0.5f + 0.5f * std::sin(a * 5);
            SetPixel(image, x, y, Mix(Hex(0x3C3A40), Hex(0x8C8A94), blade * 0.6f + 0.2f));
        }
    }
    FillDisc(image, cx, cy, r * 0.25f, Hex(0x5C5A60));
    for (int k = 0; k < 4; ++k) {
        // Angles 0.4 to 1.45 rad with -cos and +sin place the four wind lines below and to the
        // left, from r + 6 to r + 16 out from the centre.
        const float a = 0.4f + static_cast<float>(k) * 0.35f;
        DrawThickLine(image, cx - std::cos(a) * (r + 6), cy + std::sin(a) * (r + 6), cx - std::cos(a) * (r + 16),
                      cy + std::sin(a) * (r + 16), 1, Hex(0xFFFFFF));
    }
}

void PaintTower(RgbImage& image) {
    constexpr float x0 = 204, y0 = 52, x1 = 280, y1 = 190;
    // Drawn before the box, whose top face rises 14 px (28 × 0.5) above y0 and so covers the
    // tower's foot.
    PaintCoolingTower(image, 250, y0 - 2, 22);
    PaintBox(image, x0, y0, x1, y1, 28, kCase);
    // Six CD drives, each with its tray and eject button.
    for (int k = 0; k < 6; ++k) {
        // Drives are stacked every 9 px, each 7 rows tall, beginning 5 px below the case top.
        const float y = y0 + 5 + static_cast<float>(k) * 9;
        FillRectRgb(image, static_cast<int>(x0) + 6, static_cast<int>(y), static_cast<int>(x1) - 7,
                    static_cast<int>(y) + 6, kShade);
        FillRectRgb(image, static_cast<int>(x0) + 9, static_cast<int>(y) + 3, static_cast<int>(x1) - 22,
                    static_cast<int>(y) + 3, kDark);
        FillRectRgb(image, static_cast<int>(x1) - 14, static_cast<int>(y) + 2, static_cast<int>(x1) - 10,
                    static_cast<int>(y) + 4, Hex(0x606060));
    }
    // The floppy drive, long forgotten.
    const float fy = y0 + 62;
    // fy = y0 + 62 puts the floppy below the sixth drive, which ends at y0 + 56.
    FillRectRgb(image, static_cast<int>(x0) + 6, static_cast<int>(fy), static_cast<int>(x1) - 7,
                static_cast<int>(fy) + 7, kShade);
    FillRectRgb(image, static_cast<int>(x0) + 16, static_cast<int>(fy) + 3, static_cast<int>(x1) - 30,
                static_cast<int>(fy) + 4, kDark);
    // The cobweb: five spokes fan out 0 to 1.4 rad from the drive's left corner, then three rings
    // of radius 5, 10 and 15 join neighbouring spokes with chords.
    for (int k = 0; k < 5; ++k) {
        const float a = static_cast<float>(k) * 0.35f;
        DrawThickLine(image, x0 + 6, fy, x0 + 6 + std::cos(a) * 18, fy + std::sin(a) * 18, 0.5f, Hex(0xFFFFFF), 0.8f);
    }
    for (int k = 1; k <= 3; ++k) {
        const float r = 5.0f * static_cast<float>(k);
        for (int s = 0; s < 4; ++s) {
            const float a0 = static_cast<float>(s) * 0.35f, a1 = a0 + 0.35f;
            DrawThickLine(image, x0 + 6 + std::cos(a0) * r, fy + std::sin(a0) * r, x0 + 6 + std::cos(a1) * r,
                          fy + std::sin(a1) * r, 0.5f, Hex(0xFFFFFF), 0.7f);
        }
    }
    // The megahertz display and the turbo lamp.
    FillRectRgb(image, static_cast<int>(x0) + 8, static_cast<int>(fy) + 14, static_cast<int>(x0) + 36,
                static_cast<int>(fy) + 24, Hex(0x200808));
    Text(image, "9999", static_cast<int>(x0) + 10, static_cast<int>(fy) + 14, Hex(0xFF3020));
    FillDisc(image, x1 - 14, fy + 19, 2.5f, Hex(0x30FF40));
    // Centred on the case front, 30 px above its bottom edge.
    PaintFan(image, (x0 + x1) / 2, y1 - 30, 22);
}

void PaintMonitor(RgbImage& image) {
    constexpr float x0 = 30, y0 = 84, x1 = 118, y1 = 146;
    PaintBox(image, x0, y0, x1, y1, 20, kCase);
    FillPolygon(image, {{54, 146}, {94, 146}, {102, 152}, {46, 152}}, kShade);
    // The dark bezel is inset 6 px from the front; the gradient screen is inset a further 3 px
    // inside it.
    FillRectRgb(image, 36, 89, 112, 139, kDark);
    // The new operating system, busy starting.
    FillGradientRect(image, 39, 92, 109, 136, {{0.0f, Hex(0x1838A8)}, {1.0f, Hex(0x0C1C60)}});
    Text(image, "Fenster 98", 46, 94, Hex(0xFFFFFF));
    Text(image, "wird geladen", 43, 106, Hex(0xC8D8FF));
    FillRectRgb(image, 44, 121, 104, 127, Hex(0x000820));
    FillRectRgb(image, 45, 122, 47, 126, Hex(0x40E060));
    Text(image, "3%", 68, 127, Hex(0xFFE060));
    FillDisc(image, 108, 143, 1.5f, Hex(0x30FF40));
}

void PaintKeyboard(RgbImage& image) {
    // The keyboard body widens toward the viewer; the thin strip above it is the top edge.
    FillPolygon(image, {{12, 176}, {150, 176}, {160, 194}, {2, 194}}, kShade);
    FillPolygon(image, {{14, 174}, {148, 174}, {150, 176}, {12, 176}}, kCase);
    for (int row = 0; row < 6; ++row) {
        const float y = 177 + static_cast<float>(row) * 2.8f;
        const float left = 12 - static_cast<float>(row) * 1.6f, right = 150 + static_cast<float>(row) * 1.6f;
        // Each of the six key rows widens by 1.6 px on both sides. Keys are 2×2 pixels placed
        // every 3.4 px.
        for (float x = left + 2; x < right - 3; x += 3.4f) {
            FillRectRgb(image, static_cast<int>(x), static_cast<int>(y), static_cast<int>(x) + 1,
                        static_cast<int>(y) + 1, kCase);
        }
    }
    // A mouse with a button for every finger.
    FillEllipse(image, 178, 186, 10, 7, kCase);
    for (int k = 0; k < 5; ++k) {
        DrawThickLine(image, 170 + 4 * static_cast<float>(k), 180, 170 + 4 * static_cast<float>(k), 184, 0.7f, kDark);
    }
    DrawThickLine(image, 178, 179, 174, 172, 0.8f, kDark);
    DrawThickLine(image, 174, 172, 166, 170, 0.8f, kDark);
}

// Draws a pale label with red text and an arrow from the label to the point (ax, ay).
void Note(RgbImage& image, const std::string& text, int x, int y, float ax, float ay) {
    const int width = SmallTextWidth(text, 1);
    FillRectRgb(image, x - 2, y, x + width + 1, y + 9, Hex(0xFFF8B0));
    Text(image, text, x, y, kNote);
    // The arrow leaves the label's left edge when the target lies left of x, otherwise the right
    // edge; every call here targets a point to the right.
    const float sx = static_cast<float>(ax < static_cast<float>(x) ? x - 2 : x + width + 1);
    const float sy = static_cast<float>(y) + 5;
    DrawThickLine(image, sx, sy, ax, ay, 1, kNote);
    // a points from the arrow's start to its tip, so stepping back along a ∓ 0.5 rad draws the two
    // 5-pixel barbs.
    const float a = std::atan2(ay - sy, ax - sx);
    DrawThickLine(image, ax, ay, ax - std::cos(a - 0.5f) * 5, ay - std::sin(a - 0.5f) * 5, 1, kNote);
    DrawThickLine(image, ax, ay, ax - std::cos(a + 0.5f) * 5, ay - std::sin(a + 0.5f) * 5, 1, kNote);
}

void PaintTitle(RgbImage& image) {
    StrokeStyle style;
    style.unit = 1.35f;
    style.weight = 1.3f;
    style.spacing = 1.4f;
    style.slant = 0.15f;
    const StrokeText text = LayoutStrokeText("DEIN COMPI IN 3 JAHREN...", 8, 6, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFFFFF)}, {1.0f, Hex(0xFFD040)}};
    look.outline = 1.2f;
    look.outlineColour = Hex(0x202040);
    look.shadowDx = 2;
    look.shadowDy = 2;
    look.shadowOpacity = 0.6f;
    PaintLetters(image, MeasureStrokeText(text, 3), look);
}

}  // namespace

IndexedImage MakeFuturePcPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintRoom(image);
    PaintTower(image);
    PaintMonitor(image);
    PaintKeyboard(image);
    PaintTitle(image);
    // The notes come after every other layer so they stay on top of the drawing they point into.
    Note(image, "Kühlturm", 170, 30, 238, 40);
    Note(image, "6x CD-ROM", 136, 46, 206, 62);
    Note(image, "Diskette? Museum!", 108, 64, 208, 116);
    Note(image, "9999 MHz!", 140, 104, 210, 132);
    Note(image, "Lüfter: Orkanstärke", 98, 158, 222, 166);
    Note(image, "312 Tasten", 6, 160, 30, 178);
    return QuantizeImage(image, QuantizeSettings{});
}
