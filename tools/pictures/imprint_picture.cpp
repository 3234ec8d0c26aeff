// "Impressum": who made the issue. A heading in gold, the team TARVIMOR
// with its roles and handles, and the small print.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/bitmap_font.h"
#include "tools/pictures/picture_set.h"
#include "tools/pictures/quantize.h"
#include "tools/pictures/rgb_canvas.h"
#include "tools/pictures/stroke_font.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Built once on first call as a function-local static, and returned by reference.
const std::vector<std::pair<std::string, std::string>>& Credits() {
    static const std::vector<std::pair<std::string, std::string>> credits = {
        {"Herausgeber:", "TARVIMOR"},  {"Chefredaktion:", "Tavernoquillaxe"},
        {"Programmierung:", "Pokran"}, {"Grafik:", "Grovalen, Lumbertaskin, Vesk"},
        {"Musik:", "Talvoss"},         {"Texte:", "Sindra, Ottar Fenk u.v.a."},
    };
    return credits;
}

void PaintBackground(RgbImage& image) {
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const float t = static_cast<float>(y) / kHeight;
            Rgb c = Mix(Hex(0x101840), Hex(0x2A0C38), t);
            // Faint diagonal pinstripes.
            if ((x + y) % 8 == 0) {
                c = Mix(c, Hex(0x5060A0), 0.18f);
            }
            // Distance from the centre (160,100), with vertical distance stretched by 1.6 and
            // divided by 230. The brightness factor is 1.1 at the centre and about 0.62 near a
            // corner, where the ratio reaches about 0.98.
            const float vignette = std::hypot(static_cast<float>(x) - 160, (static_cast<float>(y) - 100) * 1.6f) / 230;
            SetPixel(image, x, y, Scale(c, 1.1f - 0.5f * vignette * vignette));
        }
    }
}

void PaintHeading(RgbImage& image) {
    StrokeStyle style;
    style.unit = 2.3f;
    style.weight = 1.3f;
    style.spacing = 1.5f;
    const std::string word = "IMPRESSUM";
    const float left = (kWidth - StrokeTextWidth(word, style)) / 2;
    const StrokeText text = LayoutStrokeText(word, left, 8, style);
    LetterLook look;
    look.face = {{0.0f, Hex(0xFFF4C0)}, {0.45f, Hex(0xF0B840)}, {0.5f, Hex(0x8A4A10)}, {1.0f, Hex(0xF8D070)}};
    look.bevel = 2;
    look.outline = 1.2f;
    look.outlineColour = Hex(0x1A0804);
    look.shadowDx = 2;
    look.shadowDy = 2;
    look.shadowOpacity = 0.7f;
    look.glow = 8;
    look.glowColour = Hex(0x6070C0);
    look.glowStrength = 0.4f;
    PaintLetters(image, MeasureStrokeText(text, 9), look);
    for (const float side : {-1.0f, 1.0f}) {
        // Diamonds sit 16 px beyond each end of the word; measuring from 160 works because the
        // heading is centred on the 320-px width.
        const float cx = 160 + side * (text.right - text.left) / 2 + side * 16, cy = 23;
        FillPolygon(image, {{cx, cy - 6}, {cx + 6, cy}, {cx, cy + 6}, {cx - 6, cy}}, Hex(0xF0B840));
        FillPolygon(image, {{cx, cy - 3}, {cx + 3, cy}, {cx, cy + 3}, {cx - 3, cy}}, Hex(0xFFF4C0));
    }
}

void Text(RgbImage& image, const std::string& text, int x, int y, Rgb colour) {
    // A 70% black copy one pixel down and right comes first, so the coloured text drawn next sits
    // over its shadow.
    DrawSmallText(text, x + 1, y + 1, 1, [&](int px, int py) { BlendPixel(image, px, py, Hex(0x000000), 0.7f); });
    DrawSmallText(text, x, y, 1, [&](int px, int py) { SetPixel(image, px, py, colour); });
}

void CentredText(RgbImage& image, const std::string& text, int y, Rgb colour) {
    Text(image, text, (kWidth - SmallTextWidth(text, 1)) / 2, y, colour);
}

void Rule(RgbImage& image, int y) {
    for (int x = 30; x < kWidth - 30; ++x) {
        // Both ends fade over 40 px: weight 0 at x = 30, full from x = 70 up to 40 px before the
        // right end.
        const float fade = Clamp01(std::min(x - 30, kWidth - 30 - x) / 40.0f);
        BlendPixel(image, x, y, Hex(0xF0B840), fade * 0.9f);
        BlendPixel(image, x, y + 1, Hex(0x000000), fade * 0.5f);
    }
}

void PaintCredits(RgbImage& image) {
    CentredText(image, "KORVALIND · Ausgabe 8 · das Diskmagazin", 46, Hex(0x90B8F8));
    Rule(image, 60);
    constexpr int kColumn = 124;
    int y = 68;
    // Roles end at column 124 and names start 8 px to its right. Rows are 13 px apart, so the six
    // entries start at 68 and the last begins at 133, above the rule at 150.
    for (const auto& [role, names] : Credits()) {
        Text(image, role, kColumn - SmallTextWidth(role, 1), y, Hex(0xF0B840));
        Text(image, names, kColumn + 8, y, Hex(0xFFFFFF));
        y += 13;
    }
    Rule(image, 150);
    CentredText(image, "Nachdruck, auch auszugsweise, nur mit", 157, Hex(0xA8B0D0));
    CentredText(image, "Genehmigung der Redaktion. Die Artikel geben", 168, Hex(0xA8B0D0));
    CentredText(image, "die Meinung ihrer Autoren wieder.", 179, Hex(0xA8B0D0));
}

}  // namespace

IndexedImage MakeImprintPicture() {
    RgbImage image = MakeRgbImage(kWidth, kHeight, Hex(0x000000));
    PaintBackground(image);
    PaintHeading(image);
    PaintCredits(image);
    QuantizeSettings settings;
    return QuantizeImage(image, settings);
}
