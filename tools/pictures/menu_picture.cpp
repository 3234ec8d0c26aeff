// The reader's menu background: the heading artwork with the magazine's
// name, the bar of six buttons and the frame around the white title area.
// The loader puts picture row k on screen row k + 2, so every screen
// coordinate of the menu is two rows lower here in the picture.

#include <array>
#include <cmath>
#include <string>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/noise.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kScreenOffset = 2;  // screen row = picture row + 2
constexpr int kArtworkRows = 180;

// Colour indices the menu program relies on.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kHeadingBlue = 1;
constexpr uint8_t kNavy = 2;
constexpr uint8_t kMidBlue = 9;
constexpr uint8_t kButtonFace = 7;
constexpr uint8_t kWhite = 15;

const std::array<uint32_t, 16> kPalette = {
    0x000000,  // 0 black: bevel shadows, bullet shadows
    0x1A2A8C,  // 1 dark blue: headings
    0x0C1034,  // 2 navy
    0x00909C,  // 3 teal: bullets
    0xA41818,  // 4 dark red: titles
    0x4C2474,  // 5 purple
    0xC46414,  // 6 burnt orange
    0xB4B4BC,  // 7 light grey: button faces, pressed bevels
    0x50505E,  // 8 dark grey
    0x3C5CD0,  // 9 medium blue
    0x90B8F8,  // 10 light blue
    0xF89C28,  // 11 orange
    0xF8DC48,  // 12 yellow
    0xC43C98,  // 13 magenta
    0xFFF4C8,  // 14 cream
    0xFFFFFF,  // 15 white: the title area
};

// A button frame in screen coordinates, as the menu program bevels it.
struct ButtonFrame {
    int x1, y1, x2, y2;
};

constexpr std::array<ButtonFrame, 6> kButtons = {{
    {3, 184, 64, 206},
    {69, 184, 306, 206},
    {311, 184, 483, 206},
    {488, 184, 582, 206},
    {587, 184, 609, 206},
    {614, 184, 635, 206},
}};

// The white area the program paints over, in screen coordinates.
constexpr int kTitleLeft = 3, kTitleTop = 213, kTitleRight = 636, kTitleBottom = 476;

void Put(IndexedImage& image, int x, int y, uint8_t colour) {
    if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
        image.pixels[static_cast<size_t>(y) * image.width + x] = colour;
    }
}

// Fills a rectangle given in screen coordinates.
void FillScreenRect(IndexedImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            Put(image, x, y - kScreenOffset, colour);
        }
    }
}

void ScreenLine(IndexedImage& image, int x1, int y1, int x2, int y2, uint8_t colour) {
    FillScreenRect(image, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
}

// The raised bevel exactly as the program redraws it on release, so that a
// press and release leave the picture as it was.
void DrawRaisedBevel(IndexedImage& image, const ButtonFrame& f, uint8_t light) {
    ScreenLine(image, f.x1, f.y1, f.x2, f.y1, light);
    ScreenLine(image, f.x1 - 1, f.y1 - 1, f.x2 + 1, f.y1 - 1, light);
    ScreenLine(image, f.x1, f.y1 + 1, f.x1, f.y2, light);
    ScreenLine(image, f.x1 - 1, f.y1, f.x1 - 1, f.y2 + 1, light);
    ScreenLine(image, f.x1, f.y2 + 1, f.x2, f.y2 + 1, kBlack);
    ScreenLine(image, f.x1 - 1, f.y2 + 2, f.x2 + 1, f.y2 + 2, kBlack);
    ScreenLine(image, f.x2, f.y1 + 1, f.x2, f.y2, kBlack);
    ScreenLine(image, f.x2 + 1, f.y1, f.x2 + 1, f.y2 + 1, kBlack);
}

// Engraved label: dark letters with a light edge below and to the right.
void DrawLabel(IndexedImage& image, const std::string& text, int x, int screenY, int scale) {
    const int y = screenY - kScreenOffset;
    DrawSmallText(text, x + 1, y + 1, scale, [&](int px, int py) { Put(image, px, py, kWhite); });
    DrawSmallText(text, x, y, scale, [&](int px, int py) { Put(image, px, py, kHeadingBlue); });
}

void DrawCentredLabel(IndexedImage& image, const ButtonFrame& f, const std::string& text, int scale) {
    const int width = SmallTextWidth(text, scale);
    const int x = (f.x1 + f.x2 + 1 - width) / 2;
    const int y = (f.y1 + f.y2 + 1) / 2 - 4 * scale - scale / 2;
    DrawLabel(image, text, x, y, scale);
}

void DrawButtonBar(IndexedImage& image) {
    FillScreenRect(image, 0, 182, kWidth - 1, 212, kNavy);
    ScreenLine(image, 0, 182, kWidth - 1, 182, kBlack);
    for (const ButtonFrame& f : kButtons) {
        FillScreenRect(image, f.x1, f.y1, f.x2, f.y2, kButtonFace);
        DrawRaisedBevel(image, f, kWhite);
    }
    DrawCentredLabel(image, kButtons[0], "Ende", 2);
    DrawCentredLabel(image, kButtons[1], "<< Seite umblättern >>", 2);
    DrawCentredLabel(image, kButtons[2], "Charts-Voting", 2);
    DrawCentredLabel(image, kButtons[3], "♫ aus", 2);
    DrawCentredLabel(image, kButtons[4], "1", 2);
    DrawCentredLabel(image, kButtons[5], "2", 2);
}

// The narrow frame left, right and below the title area, and the white
// area itself so that the picture already looks right before the titles.
void DrawTitleFrame(IndexedImage& image) {
    FillScreenRect(image, 0, 209, kWidth - 1, kHeight + 1, kNavy);
    FillScreenRect(image, kTitleLeft - 1, kTitleTop - 1, kTitleRight + 1, kTitleBottom + 1, kMidBlue);
    FillScreenRect(image, kTitleLeft, kTitleTop, kTitleRight, kTitleBottom, kWhite);
}

// Below the horizon a calm sea: broken streaks of the sky's glow, closer
// together and fainter towards the horizon.
void PaintSea(RgbImage& art, int horizon) {
    for (int y = horizon + 1; y < kArtworkRows; ++y) {
        const float d = static_cast<float>(y - horizon);
        const Rgb mirrored = PixelAt(art, kWidth / 2, std::max(0, horizon - static_cast<int>(d * 1.5f)));
        const Rgb water = Mix(Hex(0x200C3C), Hex(0x04061A), Clamp01(d / 22));
        for (int x = 0; x < kWidth; ++x) {
            const float wave = ValueNoise(static_cast<float>(x) / (6 + d * 1.8f), d * 0.9f, 77);
            const float streak = SmoothStep(0.55f - 0.01f * d, 0.75f, wave);
            SetPixel(art, x, y, Mix(water, mirrored, streak * (1 - d / 40)));
        }
    }
    DrawThickLine(art, 0, static_cast<float>(horizon) + 0.5f, kWidth, static_cast<float>(horizon) + 0.5f, 1.2f,
                  Hex(0xFFF4C8), 0.9f);
}

// A four-pointed glint, as light catching on chrome.
void DrawSparkle(RgbImage& art, float x, float y, float size) {
    for (int arm = 0; arm < 2; ++arm) {
        const float dx = arm == 0 ? size : 0;
        const float dy = arm == 0 ? 0 : size;
        DrawThickLine(art, x - dx, y - dy, x + dx, y + dy, 1.2f, Hex(0xFFFFFF), 0.8f);
    }
    DrawThickLine(art, x - size / 3, y - size / 3, x + size / 3, y + size / 3, 1, Hex(0xFFFFFF), 0.7f);
    DrawThickLine(art, x - size / 3, y + size / 3, x + size / 3, y - size / 3, 1, Hex(0xFFFFFF), 0.7f);
    FillDisc(art, x, y, 2.2f, Hex(0xFFFFFF));
}

void PaintSky(RgbImage& art) {
    const std::vector<GradientStop> sky = {{0.0f, Hex(0x02030C)},
                                           {0.45f, Hex(0x0C1438)},
                                           {0.75f, Hex(0x3A2068)},
                                           {0.93f, Hex(0xB03C90)},
                                           {1.0f, Hex(0xF8A040)}};
    constexpr int kHorizon = 150;
    FillGradientRect(art, 0, 0, kWidth - 1, kHorizon, sky);
    Rng rng{0x4B563831u};
    for (int i = 0; i < 260; ++i) {
        const int x = static_cast<int>(NextRange(rng, 0, kWidth));
        const int y = static_cast<int>(NextRange(rng, 0, kHorizon - 30));
        const float bright = NextUnit(rng);
        SetPixel(art, x, y, Mix(Hex(0x5070C0), Hex(0xFFFFFF), bright));
        if (bright > 0.93f) {
            BlendPixel(art, x - 1, y, Hex(0x90B8F8), 0.6f);
            BlendPixel(art, x + 1, y, Hex(0x90B8F8), 0.6f);
            BlendPixel(art, x, y - 1, Hex(0x90B8F8), 0.6f);
            BlendPixel(art, x, y + 1, Hex(0x90B8F8), 0.6f);
        }
    }
    PaintSea(art, kHorizon);
}

void PaintTitle(RgbImage& art) {
    StrokeStyle style;
    style.unit = 6.6f;
    style.weight = 1.35f;
    style.spacing = 1.3f;
    style.slant = 0.14f;
    const std::string name = "KORVALIND";
    const float width = StrokeTextWidth(name, style) + 10 * style.slant * style.unit;
    const StrokeText text = LayoutStrokeText(name, (kWidth - width) / 2 - 6, 12, style);
    const ShapeField field = MeasureStrokeText(text, 8);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFF8D8)},  {0.30f, Hex(0xF8DC48)}, {0.52f, Hex(0xF89C28)},
                 {0.53f, Hex(0xA42020)}, {0.75f, Hex(0xD05018)}, {1.0f, Hex(0xF8B040)}};
    look.bevel = 5;
    look.light = Hex(0xFFFFFF);
    look.dark = Hex(0x401030);
    look.outline = 1.6f;
    look.outlineColour = Hex(0x000000);
    look.extrude = 9;
    look.extrudeDx = 0.7f;
    look.extrudeDy = 1;
    look.extrudeNear = Hex(0x8C3C9C);
    look.extrudeFar = Hex(0x1A0C40);
    look.glow = 14;
    look.glowColour = Hex(0x6040C0);
    look.glowStrength = 0.5f;
    PaintLetters(art, field, look);
    DrawSparkle(art, text.left + 34, text.top + 10, 13);
    DrawSparkle(art, text.right - 128, text.top + 7, 9);

    StrokeStyle small;
    small.unit = 2.3f;
    small.weight = 1.4f;
    small.spacing = 1.5f;
    small.slant = 0.14f;
    const std::string issue = "AUSGABE 8";
    const float issueWidth = StrokeTextWidth(issue, small);
    const StrokeText issueText = LayoutStrokeText(issue, text.right - issueWidth - 8, 124, small);
    const ShapeField issueField = MeasureStrokeText(issueText, 4);
    LetterLook issueLook;
    issueLook.face = {{0.0f, Hex(0xFFFFFF)}, {0.5f, Hex(0x90B8F8)}, {1.0f, Hex(0x3C5CD0)}};
    issueLook.bevel = 2;
    issueLook.outline = 1.5f;
    issueLook.shadowDx = 3;
    issueLook.shadowDy = 3;
    issueLook.shadowOpacity = 0.8f;
    issueLook.shadowColour = Hex(0x000000);
    PaintLetters(art, issueField, issueLook);
}

void PaintSubtitle(IndexedImage& image) {
    const std::string line = "Das Diskmagazin von TARVIMOR";
    const int x = 40;
    const int y = 126;
    DrawSmallText(line, x + 1, y + 1, 2, [&](int px, int py) { Put(image, px, py, kBlack); });
    DrawSmallText(line, x, y, 2, [&](int px, int py) { Put(image, px, py, py - y < 8 ? 14 : 12); });
}

}  // namespace

IndexedImage MakeMenuPicture() {
    RgbImage art = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintSky(art);
    PaintTitle(art);
    std::vector<Rgb> palette;
    for (uint32_t colour : kPalette) {
        palette.push_back(Hex(colour));
    }
    IndexedImage image = MapToPalette(art, palette, 56);
    PaintSubtitle(image);
    DrawButtonBar(image);
    DrawTitleFrame(image);
    return image;
}
