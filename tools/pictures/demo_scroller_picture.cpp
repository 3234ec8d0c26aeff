// The intro's scroller picture: the front of the magazine's "news
// machine", a dark panel with a speaker, meters and knobs, an LED display
// whose black window the scroller runs through (screen x 181-258 at
// y 72), and right of it a fader whose cap the intro copies at screen
// (267, 71)-(284, 84) and slides eight rows down and back. The fader's slot
// is black wherever the cap can leave a copy of its top or bottom row. The
// intro draws picture row k on screen row k + 1. The scene ends with a
// frame shrinking over black in colour 4, so that colour is a bright one.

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
constexpr int kScrollerColour = 12;  // the intro writes the scroller in this colour
constexpr int kWipeColour = 4;       // and draws its closing frame wipe in this one

// The display window and the fader slot in picture coordinates.
constexpr int kWindowLeft = 176, kWindowTop = 66, kWindowRight = 262, kWindowBottom = 81;
constexpr int kSlotLeft = 266, kSlotTop = 66, kSlotRight = 285, kSlotBottom = 94;
// The cap block covers rows 70-83, which the intro shows on screen rows 71-84. Eight rows down,
// its bottom row is 91, still inside the slot's rows 66-94. Its columns 267-284 stay inside the
// slot's 266-285.
constexpr int kCapLeft = 267, kCapTop = 70, kCapRight = 284, kCapBottom = 83;

const Rgb kBlack = Hex(0x000000);

// Signed distance from a point to a rounded rectangle (negative inside).
float RoundedRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
    // The box is shrunk by r on every side, and r is subtracted again at the end. Example for
    // (0,0)-(10,10) with r = 2: centre (5,5), hx = hy = 3. The point (5,5) gives -5, five pixels
    // inside. The point (12,5) gives qx = 4, qy = -3, so 4 + 0 - 2 = 2 outside.
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    // Outside the shrunk box only the positive parts of qx and qy count. Inside, the larger of
    // them is the negative depth.
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// A raised (or, with depth < 0, sunken) rounded plate: lit edge at the top
// left, shaded edge at the bottom right.
void PaintPlate(RgbImage& image, int x0, int y0, int x1, int y1, float radius, Rgb top, Rgb bottom, float depth) {
    // Rows and columns run one pixel past the plate so that its antialiased fringe is drawn. t is
    // clamped, so those extra rows take the end colours.
    for (int y = y0 - 1; y <= y1 + 1; ++y) {
        const float t = Clamp01(static_cast<float>(y - y0) / static_cast<float>(y1 - y0));
        const Rgb base = Mix(top, bottom, t);
        for (int x = x0 - 1; x <= x1 + 1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // The right and bottom edges are passed as x1 + 1 and y1 + 1 and sampled at pixel
            // centres, so pixels x1 and y1 lie fully inside.
            const float d = RoundedRectDistance(px, py, static_cast<float>(x0), static_cast<float>(y0),
                                                static_cast<float>(x1 + 1), static_cast<float>(y1 + 1), radius);
            // A pixel centre exactly on the edge gets half cover. Half a pixel or more inside
            // gives full cover, and half a pixel outside gives none.
            const float cover = Clamp01(0.5f - d);
            if (cover <= 0) {
                continue;
            }
            Rgb colour = base;
            // Only a band within two pixels of the edge is bevelled. The interior keeps the
            // vertical gradient.
            if (d > -2) {
                const float dl = RoundedRectDistance(px - 1, py - 1, static_cast<float>(x0), static_cast<float>(y0),
                                                     static_cast<float>(x1 + 1), static_cast<float>(y1 + 1), radius);
                // If the distance sampled one pixel up and left is larger, this pixel lies on the
                // top-left edge. A negative depth swaps which side is lit.
                const bool litSide = (dl > d) == (depth > 0);
                // The size of depth scales both the highlight and the shade, so depth 1 mixes 35 %
                // white or 55 % black.
                colour = litSide ? Mix(base, Hex(0xFFFFFF), 0.35f * std::fabs(depth))
                                 : Mix(base, kBlack, 0.55f * std::fabs(depth));
            }
            BlendPixel(image, x, y, colour, cover);
        }
    }
}

void PaintBackground(RgbImage& image) {
    // Every pixel is set here, so later passes only blend over it.
    FillGradientRect(image, 0, 0, kWidth - 1, kHeight - 1,
                     {{0.0f, Hex(0x140C24)}, {0.6f, Hex(0x201438)}, {1.0f, Hex(0x0A0614)}});
    // The panel's shadow on the wall behind it.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // This rectangle sits a few pixels right of and below the panel plate drawn next, so
            // only its lower-right rim stays visible.
            const float d = RoundedRectDistance(static_cast<float>(x), static_cast<float>(y), 14, 28, 316, 186, 10);
            // Inside the rectangle the shadow is 70 % black. It fades linearly to nothing eight
            // pixels outside it.
            BlendPixel(image, x, y, kBlack, Clamp01(1 - d / 8) * 0.7f);
        }
    }
}

void PaintPanel(RgbImage& image) {
    PaintPlate(image, 8, 22, 311, 180, 9, Hex(0x4A5068), Hex(0x262A3C), 1);
    // Fine brushing, in long streaks so that it stays calm.
    for (int y = 25; y < 178; ++y) {
        // One noise value per row multiplies a noise value that is stretched 90 times along x.
        // Only products above 0.42 get a fixed 8 % tint, so the brushing is on or off per pixel.
        const float streak = ValueNoise(0.5f, static_cast<float>(y) * 0.7f, 21);
        for (int x = 11; x < 309; ++x) {
            const float along = ValueNoise(static_cast<float>(x) / 90, static_cast<float>(y) * 0.7f, 22);
            BlendPixel(image, x, y, Hex(0x8890B0), (streak * along > 0.42f ? 0.08f : 0.0f));
        }
    }
    // Four screws near the panel corners, each a dark rim, a lighter head nudged up-left and a
    // diagonal slot.
    for (const auto& [sx, sy] : {std::pair{17, 31}, {302, 31}, {17, 171}, {302, 171}}) {
        FillDisc(image, static_cast<float>(sx), static_cast<float>(sy), 3.2f, Hex(0x1A1C28));
        FillDisc(image, static_cast<float>(sx) - 0.4f, static_cast<float>(sy) - 0.4f, 2.4f, Hex(0xA0A8C0));
        DrawThickLine(image, static_cast<float>(sx) - 2, static_cast<float>(sy) + 2, static_cast<float>(sx) + 2,
                      static_cast<float>(sy) - 2, 0.9f, Hex(0x30344A));
    }
}

void PaintNameplate(RgbImage& image) {
    StrokeStyle style;
    style.unit = 1.75f;
    style.weight = 1.3f;
    style.spacing = 1.5f;
    const StrokeText text = LayoutStrokeText("KORVALIND", 30, 33, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFFFFF)}, {0.45f, Hex(0xC8D0E8)}, {0.55f, Hex(0x6870A0)}, {1.0f, Hex(0xB0B8D8)}};
    look.shadowDx = 1;
    look.shadowDy = 1;
    look.shadowOpacity = 0.8f;
    look.outline = 0.8f;
    look.outlineColour = Hex(0x101220);
    PaintLetters(image, MeasureStrokeText(text, 3), look);
    const std::string caption = "Nachrichtenmaschine Mod. 8";
    // The dark copy one pixel down-right goes first, so the light caption drawn after it sits on
    // top as its shadow.
    DrawSmallText(caption, 31, 57, 1, [&](int x, int y) { SetPixel(image, x, y, Hex(0x0C0E18)); });
    DrawSmallText(caption, 30, 56, 1, [&](int x, int y) { SetPixel(image, x, y, Hex(0xD8DCF0)); });
}

void PaintSpeaker(RgbImage& image) {
    constexpr float cx = 78, cy = 122, radius = 46;
    FillDisc(image, cx + 1, cy + 1, radius + 3, Hex(0x5C6480));
    FillDisc(image, cx, cy, radius + 2, Hex(0x101420));
    FillDisc(image, cx, cy, radius, Hex(0x2A2E40));
    // The grid is 17 rows by 19 columns. Only holes whose centres lie more than four pixels inside
    // the grille edge are drawn.
    for (int row = -8; row <= 8; ++row) {
        for (int column = -9; column <= 9; ++column) {
            // Odd rows shift by half the 5.4 spacing. The test is != 0 because in C++ negative odd
            // rows give -1 from % 2.
            const float hx = cx + static_cast<float>(column) * 5.4f + (row % 2 != 0 ? 2.7f : 0);
            const float hy = cy + static_cast<float>(row) * 4.7f;
            const float d = std::hypot(hx - cx, hy - cy);
            if (d < radius - 4) {
                // The lighter disc, offset half a pixel down-right and then covered by the hole,
                // leaves a lit lower-right rim on each hole.
                FillDisc(image, hx + 0.5f, hy + 0.5f, 1.7f, Hex(0x5A6080));
                FillDisc(image, hx, hy, 1.6f, Hex(0x05060A));
            }
        }
    }
    FillDisc(image, cx, cy, 12, Hex(0x3A3E54));
    FillDisc(image, cx - 0.5f, cy - 0.5f, 10.5f, Hex(0x9098B8));
    const std::string badge = "KV8";
    DrawSmallText(badge, static_cast<int>(cx) - 6, static_cast<int>(cy) - 5, 1,
                  [&](int x, int y) { SetPixel(image, x, y, Hex(0x1A1C2C)); });
}

void PaintDisplay(RgbImage& image) {
    // A sunken frame reaching 4 pixels left, above and below the window and 2 pixels to its right.
    PaintPlate(image, kWindowLeft - 4, kWindowTop - 4, kWindowRight + 2, kWindowBottom + 4, 3, Hex(0x1A1C28),
               Hex(0x1A1C28), -1);
    // The window is filled after the frame, so no fringe of the frame is left inside the black
    // area the scroller runs through.
    FillRectRgb(image, kWindowLeft, kWindowTop, kWindowRight, kWindowBottom, kBlack);
    const std::string label = "LAUFSCHRIFT";
    DrawSmallText(label, kWindowLeft + 14, kWindowTop - 14, 1,
                  [&](int x, int y) { SetPixel(image, x, y, Hex(0xC8CCE0)); });
    // A lamp with a glow sits above the window's right end, 10 rows over the window top.
    FillDisc(image, kWindowRight - 4, kWindowTop - 10, 2.2f, Hex(0xFF3020));
    AddGlow(image, kWindowRight - 4, kWindowTop - 10, 7, Hex(0x802010), 0.9f);
}

void PaintFader(RgbImage& image) {
    PaintPlate(image, kSlotLeft - 2, kSlotTop - 2, kSlotRight + 2, kSlotBottom + 2, 2, Hex(0x1A1C28), Hex(0x1A1C28),
               -1);
    // The slot is blackened after its sunken frame for the same reason as the display window.
    FillRectRgb(image, kSlotLeft, kSlotTop, kSlotRight, kSlotBottom, kBlack);
    // Seven tick marks right of the slot, at rows 68, 72 … 92. Ticks 0, 3 and 6 (rows 68, 80, 92)
    // are two pixels longer.
    for (int k = 0; k <= 6; ++k) {
        const int y = kSlotTop + 2 + k * 4;
        FillRectRgb(image, kSlotRight + 4, y, kSlotRight + (k % 3 == 0 ? 9 : 7), y, Hex(0xC8CCE0));
    }
    // The cap: a ridged fader knob, one black row above and below it.
    PaintPlate(image, kCapLeft + 2, kCapTop + 1, kCapRight - 2, kCapBottom - 1, 2, Hex(0xF0F0F8), Hex(0x80889C), 1);
    FillRectRgb(image, kCapLeft + 3, kCapTop + 6, kCapRight - 3, kCapTop + 6, Hex(0x202430));
    FillRectRgb(image, kCapLeft + 3, kCapTop + 7, kCapRight - 3, kCapTop + 7, Hex(0xFF5030));
    // The cap's top and bottom rows are blackened after the plate, which overwrites any fringe
    // there. This keeps them equal to the slot's black as the copy moves.
    FillRectRgb(image, kCapLeft, kCapTop, kCapRight, kCapTop, kBlack);
    FillRectRgb(image, kCapLeft, kCapBottom, kCapRight, kCapBottom, kBlack);
}

void PaintMeter(RgbImage& image, int x0, int y0, float level) {
    constexpr int kW = 44, kH = 30;
    PaintPlate(image, x0 - 2, y0 - 2, x0 + kW + 1, y0 + kH + 1, 3, Hex(0x1A1C28), Hex(0x1A1C28), -1);
    FillGradientRect(image, x0, y0, x0 + kW - 1, y0 + kH - 1, {{0.0f, Hex(0xFFF4D0)}, {1.0f, Hex(0xE0C890)}});
    // The pivot lies six rows below the meter face, so only the outer part of the needle and the
    // tick arc show.
    const float cx = static_cast<float>(x0) + kW / 2.0f, cy = static_cast<float>(y0) + kH + 6;
    for (int k = 0; k <= 10; ++k) {
        // Eleven ticks from -140° to -40° in 10° steps; with y pointing down, negative angles
        // point upward. Ticks 8 to 10 take the second colour, and ticks 0, 5 and 10 are thicker.
        const float a = (-140 + 10 * static_cast<float>(k)) * 3.14159f / 180;
        const Rgb tick = k >= 8 ? Hex(0xD02010) : Hex(0x302820);
        DrawThickLine(image, cx + std::cos(a) * 24, cy + std::sin(a) * 24, cx + std::cos(a) * 28, cy + std::sin(a) * 28,
                      k % 5 == 0 ? 1.2f : 0.8f, tick);
    }
    // The level spans the same 100° as the ticks. For example, 0.55 gives -85° and 0.72 gives
    // -68°.
    const float a = (-140 + 100 * level) * 3.14159f / 180;
    DrawThickLine(image, cx + std::cos(a) * 9, cy + std::sin(a) * 9, cx + std::cos(a) * 30, cy + std::sin(a) * 30, 1,
                  Hex(0x101010));
    DrawSmallText("VU", x0 + 2, y0 + kH - 10, 1, [&](int x, int y) { SetPixel(image, x, y, Hex(0x604830)); });
}

void PaintKnob(RgbImage& image, float cx, float cy, float turn, const std::string& label) {
    // A soft shadow disc, offset down-right, under the knob body.
    FillDisc(image, cx + 1.5f, cy + 1.5f, 10, Hex(0x10121C), 0.8f);
    for (int y = static_cast<int>(cy) - 10; y <= static_cast<int>(cy) + 10; ++y) {
        for (int x = static_cast<int>(cx) - 10; x <= static_cast<int>(cx) + 10; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            const float d = std::sqrt(dx * dx + dy * dy);
            // (dx + dy) is negative toward the top-left, so the light peaks there. At the centre
            // it is 0.55.
            const float light = Clamp01(0.55f - (dx + dy) / 22);
            // The body has radius 9 with a one-pixel antialiased edge.
            BlendPixel(image, x, y, Mix(Hex(0x202433), Hex(0xE0E4F0), light), Clamp01(9 - d + 0.5f));
        }
    }
    FillDisc(image, cx, cy, 5.5f, Hex(0x3A3E52));
    // turn 0 points at -225° and turn 1 at +45°, a 270° sweep. For example, 0.3 gives -144°.
    const float a = (-225 + 270 * turn) * 3.14159f / 180;
    DrawThickLine(image, cx + std::cos(a) * 2, cy + std::sin(a) * 2, cx + std::cos(a) * 8, cy + std::sin(a) * 8, 1.5f,
                  Hex(0xFF6030));
    // The label is centred under the knob, 12 rows below its centre.
    const int width = SmallTextWidth(label, 1);
    DrawSmallText(label, static_cast<int>(cx) - width / 2, static_cast<int>(cy) + 12, 1,
                  [&](int x, int y) { SetPixel(image, x, y, Hex(0xC8CCE0)); });
}

void PaintLamps(RgbImage& image) {
    const Rgb colours[4] = {Hex(0x30FF60), Hex(0x30FF60), Hex(0xFFD030), Hex(0xFF3020)};
    for (int i = 0; i < 4; ++i) {
        const float x = 232 + static_cast<float>(i) * 11, y = 40;
        FillDisc(image, x, y, 3.4f, Hex(0x10121C));
        // The fourth lamp is drawn at 35 % brightness, without glow or highlight.
        FillDisc(image, x, y, 2.6f, i < 3 ? colours[i] : Scale(colours[i], 0.35f));
        if (i < 3) {
            AddGlow(image, x, y, 7, Scale(colours[i], 0.5f), 0.6f);
            SetPixel(image, static_cast<int>(x) - 1, static_cast<int>(y) - 1, Hex(0xFFFFFF));
        }
    }
}

}  // namespace

IndexedImage MakeDemoScrollerPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, kBlack);
    PaintBackground(image);
    PaintPanel(image);
    PaintNameplate(image);
    PaintSpeaker(image);
    PaintLamps(image);
    PaintMeter(image, 156, 106, 0.55f);
    PaintMeter(image, 210, 106, 0.72f);
    PaintKnob(image, 178, 156, 0.3f, "BASS");
    PaintKnob(image, 218, 156, 0.65f, "HÖHEN");
    PaintKnob(image, 258, 156, 0.8f, "TEMPO");
    // The display and fader come last, so their black window, slot and cap rows are not painted
    // over by earlier passes.
    PaintDisplay(image);
    PaintFader(image);
    QuantizeSettings settings;
    // Index and colour pairs for palette entries 0, 4 and 12, the colour numbers the intro uses
    // for black, the wipe and the scroller.
    settings.fixedEntries = {{0, kBlack}, {kWipeColour, Hex(0xFF7A30)}, {kScrollerColour, Hex(0xFFC040)}};
    return QuantizeImage(image, settings);
}
