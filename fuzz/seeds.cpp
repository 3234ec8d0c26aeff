// kv8fuzzseeds: the harnesses' seed corpora, made by the project's own
// writers and generator and from the content, small enough to be
// kept in the tree.
//
//   kv8fuzzseeds --content DIR --out DIR     writes corpus/<harness>/<seed>
//   kv8fuzzseeds --content DIR --check DIR   fails unless each seed is there
//                                            unchanged (reproducers may be added)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gen/cp437.h"
#include "tools/gen/font5x6.h"
#include "tools/gen/start_screen.h"
#include "tools/gen/terrain.h"
#include "tools/writers/ilbm_writer.h"
#include "tools/writers/mod_writer.h"
#include "tools/writers/pcx_writer.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
// Seed path under the corpus folder ("pcx/pic256.pcx") -> its bytes.
using Seeds = std::map<std::string, Bytes>;

// Gives the string's characters as bytes, with no terminator added.
Bytes BytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A file that cannot be opened reads as an empty string, so CheckSeeds sees a missing seed as
// differing bytes.
std::string ReadFileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Colour i a little of each of red, green and blue, so no two are alike.
IndexedImage Pattern(int width, int height, int colours) {
    IndexedImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixels.push_back(static_cast<uint8_t>((x + 3 * y) % colours));
    for (int i = 0; i < 256; ++i) {
        // The byte casts wrap: i = 17 gives red 272, stored as 16. Green, 255 - i, differs for
        // each i.
        image.palette[3 * i] = static_cast<uint8_t>(i * 16);
        image.palette[3 * i + 1] = static_cast<uint8_t>(255 - i);
        image.palette[3 * i + 2] = static_cast<uint8_t>(i * 7);
    }
    return image;
}

// Both picture loaders read both kinds; the monochrome and version 3
// headers are ones the writer does not make, patched into its output.
void AddPictures(Seeds& seeds) {
    IndexedImage sixteen = Pattern(16, 4, 16);
    Bytes vga = EncodePcx16(sixteen, 640, 480);
    Bytes mono = vga;
    mono[3] = 1;   // bits per pixel
    mono[65] = 1;  // planes
    Bytes version3 = vga;
    version3[1] = 3;
    std::map<std::string, Bytes> pictures = {
        {"pic16_640x480.pcx", vga},
        {"pic16_640x350.pcx", EncodePcx16(sixteen, 640, 350)},
        {"pic16_320x200.pcx", EncodePcx16(sixteen, 320, 200)},
        {"pic256.pcx", EncodePcx256(Pattern(8, 4, 256))},
        {"mono.pcx", mono},
        {"version3.pcx", version3},
    };
    // Each picture is put into both the pcx256 and the pcx16 corpora under the same name.
    for (const auto& [name, bytes] : pictures) {
        seeds["pcx256/" + name] = bytes;
        seeds["pcx16/" + name] = bytes;
    }
}

// The cell keeps the order {sample, period, effect, parameter}; the bare ModCell{0, 0, e, p} cells
// below carry an effect with no sample or period.
ModCell Note(int note, uint8_t sample, uint8_t effect = 0, uint8_t parameter = 0) {
    return {sample, NotePeriod(note), effect, parameter};
}

// Two patterns that touch the effects the sequencer knows.
ModModule TinyModule() {
    ModModule module;
    module.title = "fuzz seed";
    ModSample& wave = module.samples[0];
    for (int i = 0; i < 64; ++i) wave.data.push_back(static_cast<int8_t>(i < 32 ? 4 * i : 4 * (64 - i)));
    // The loop starts at byte 16 and runs 48 bytes, so it ends exactly at the 64th and last byte.
    wave.loopStart = 16;
    wave.loopLength = 48;
    ModSample& click = module.samples[1];
    click.data = {0, 100, -100, 50, -50, 0};
    click.volume = 40;
    ModPattern first, second;
    first.rows[0] = {Note(12, 1, 0xF, 3), Note(24, 2, 0x0, 0x37), Note(0, 1, 0x4, 0x48), Note(7, 2, 0xC, 20)};
    first.rows[4] = {Note(14, 1, 0x3, 0x10), ModCell{0, 0, 0xA, 0x04}, Note(19, 1, 0x1, 0x08), Note(5, 2, 0x2, 0x08)};
    first.rows[8] = {ModCell{0, 0, 0xE, 0x91}, ModCell{0, 0, 0xE, 0xC3}, Note(30, 1, 0x9, 0x02), ModCell{0, 0, 0xD, 0}};
    second.rows[0] = {Note(35, 1, 0x6, 0x21), Note(0, 2, 0x5, 0x12), ModCell{0, 0, 0xE, 0x60}, ModCell{}};
    second.rows[2] = {ModCell{0, 0, 0xE, 0x63}, ModCell{}, ModCell{}, ModCell{0, 0, 0xB, 0}};
    module.patterns = {first, second};
    // Pattern 0 appears twice in the order list, so playback comes back to it after the second
    // pattern.
    module.orders = {0, 1, 0};
    return module;
}

void AddModules(Seeds& seeds) {
    Bytes mod = EncodeMod(TinyModule());
    Bytes flt4 = mod;
    const char kFlt4[] = "FLT4";
    // Only the four letters are copied over the signature, with no terminator; everything else is
    // the same as tiny.mod.
    std::copy(kFlt4, kFlt4 + 4, flt4.begin() + kModSignatureOffset);
    seeds["mod/tiny.mod"] = mod;
    seeds["mod/tiny_flt4.mod"] = flt4;
}

// A start screen header: the identification byte, segment, offset and
// length, little-endian, then the image.
Bytes ScreenFile(uint16_t segment, uint16_t offset, const Bytes& image) {
    // Segment 0xB800 is stored as 0x00, 0xB8. The length is cut to 16 bits, which every image used
    // here fits.
    Bytes file = {0xFD,
                  static_cast<uint8_t>(segment & 0xFF),
                  static_cast<uint8_t>(segment >> 8),
                  static_cast<uint8_t>(offset & 0xFF),
                  static_cast<uint8_t>(offset >> 8),
                  static_cast<uint8_t>(image.size() & 0xFF),
                  static_cast<uint8_t>(image.size() >> 8)};
    file.insert(file.end(), image.begin(), image.end());
    return file;
}

bool AddStartScreens(const fs::path& content, Seeds& seeds) {
    Bytes screen;
    GenStatus status = BuildStartScreen(ReadFileText(content / "startscreen.txt"), "startscreen.txt",
                                        ReadFileText(content / "startscreen.colours"), "startscreen.colours", screen);
    if (!status.ok) {
        std::fprintf(stderr, "kv8fuzzseeds: %s\n", status.message.c_str());
        return false;
    }
    seeds["start_screen/issue.scr"] = screen;
    // Takes the 160 bytes straight after the header of the generated screen.
    Bytes row(screen.begin() + kStartScreenHeaderSize, screen.begin() + kStartScreenHeaderSize + 160);
    seeds["start_screen/one_row.scr"] = ScreenFile(0xB800, 0x0F00, row);
    // Targets elsewhere in memory, each of which the launcher must refuse.
    seeds["start_screen/keyboard_tail.scr"] = ScreenFile(0x0040, 0x001C, {0x00});
    seeds["start_screen/shift_flags.scr"] = ScreenFile(0x0040, 0x0017, {0xFF, 0xFF});
    seeds["start_screen/vectors.scr"] = ScreenFile(0x0000, 0x0020, row);
    // The row starts at 0x7FC0 and, being 160 bytes long, ends at 0x8060.
    seeds["start_screen/past_the_screen.scr"] = ScreenFile(0xB800, 0x7FC0, row);
    // In real-mode addressing 0xFFFF:0x0010 is linear 0x100000, the first byte past 1 MiB.
    seeds["start_screen/above_1mib.scr"] = ScreenFile(0xFFFF, 0x0010, row);
    return true;
}

// Prints the converter's error and returns false on failure; main then exits with 1 before any
// seed is written or checked.
bool AddDosText(const fs::path& path, const std::string& seed, Seeds& seeds) {
    TextConversion text = ConvertToDosText(ReadFileText(path), path.filename().string());
    if (!text.ok) {
        std::fprintf(stderr, "kv8fuzzseeds: %s\n", text.error.c_str());
        return false;
    }
    seeds[seed] = text.bytes;
    return true;
}

bool AddTexts(const fs::path& content, Seeds& seeds) {
    if (!AddDosText(content / "charts.txt", "charts/issue.txt", seeds)) return false;
    if (!AddDosText(content / "articles" / "vorwuerg.bmt", "lister/vorwuerg.bmt", seeds)) return false;
    // Lines end in CR LF; the small file has two '>' lines, while no_header.txt starts with a
    // plain line and ends on a '>' line.
    seeds["charts/small.txt"] = BytesOf(">Spiele\r\nSiedler\r\nTetris\r\n>Musik\r\nModul\r\n\r\n");
    seeds["charts/no_header.txt"] = BytesOf("Demos\r\nEins\r\n ende\r\n>spaet\r\n");
    std::string longLine(300, 'x');
    // Collects the awkward cases: a tab, a 0x07 byte, a 300-character line, LF-only and CR-only
    // endings, runs of tabs, and text after the DOS end-of-file byte 0x1A.
    seeds["lister/odd_lines.bmt"] =
        BytesOf("a\tb\r\n\x07klingel\r\n" + longLine + "\r\nnur LF\nnur CR\r\t\t\t\r\n\x1a nach dem Ende\r\n");
    return true;
}

void AddScripts(Seeds& seeds) {
    seeds["script/all_commands.txt"] = BytesOf(
        "# every command once\nwait 300\nkey Enter Escape Up F10 a 1\ndown Shift\nup Shift\nscan 1c 0d\n"
        "type \"Grüße\"\nmouse 320 -5\npress left\nrelease left\nclick right\nshot a.png\ntext a.txt\n"
        "attrs a.txt\nclose\n");
    // The parse should stop at the second line, so the parser's failure path has a seed too.
    seeds["script/bad_line.txt"] = BytesOf("wait 10\nkey Nonsense\n");
}

// The intro's data, ready for its harnesses: the font, the landscape and
// its flight path, and a picture.
void AddDemoData(Seeds& seeds) {
    seeds["font/5x6.fon"] = EncodeFont5x6();
    for (const GeneratedFile& file : MakeTerrainFiles()) {
        // terrain.dat goes to the terrain corpus; every other generated file goes to flight.
        std::string corpus = file.name == "terrain.dat" ? "terrain/" : "flight/";
        seeds[corpus + file.name] = file.bytes;
    }
    seeds["iff/small.iff"] = EncodeIlbm(Pattern(16, 8, 256));
}

bool WriteSeeds(const Seeds& seeds, const fs::path& out) {
    for (const auto& [name, bytes] : seeds) {
        // Each seed name holds its corpus folder ("mod/tiny.mod"), created here as needed.
        fs::create_directories((out / name).parent_path());
        std::ofstream file(out / name, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that failed to open leaves the stream failed too, so that case is reported here
        // as well.
        if (!file) {
            std::fprintf(stderr, "kv8fuzzseeds: cannot write %s\n", (out / name).c_str());
            return false;
        }
    }
    return true;
}

bool CheckSeeds(const Seeds& seeds, const fs::path& corpus) {
    bool ok = true;
    for (const auto& [name, bytes] : seeds) {
        std::string kept = ReadFileText(corpus / name);
        // Only the seeds listed here are compared, so extra files in the corpus, such as
        // reproducers, never cause a failure.
        if (Bytes(kept.begin(), kept.end()) != bytes) {
            std::fprintf(stderr, "kv8fuzzseeds: %s is missing or differs; run scripts/fuzz.sh --seeds\n",
                         (corpus / name).c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content, out, check;
    // Arguments are read in pairs: an unknown flag is skipped together with its value, a lone
    // trailing argument is ignored, and a repeated flag keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i];
        if (flag == "--content") content = argv[i + 1];
        if (flag == "--out") out = argv[i + 1];
        if (flag == "--check") check = argv[i + 1];
    }
    // out.empty() == check.empty() is true when both or neither are given, so exactly one of --out
    // and --check is required; otherwise the exit code is 2.
    if (content.empty() || out.empty() == check.empty()) {
        std::fputs("usage: kv8fuzzseeds --content DIR (--out DIR | --check DIR)\n", stderr);
        return 2;
    }
    Seeds seeds;
    AddPictures(seeds);
    AddModules(seeds);
    AddScripts(seeds);
    AddDemoData(seeds);
    // The seeds built from content files come last; if either one fails, nothing is written or
    // checked.
    if (!AddStartScreens(content, seeds) || !AddTexts(content, seeds)) return 1;
    // Exits with 0 when every seed was written or matched, and 1 otherwise.
    return (out.empty() ? CheckSeeds(seeds, check) : WriteSeeds(seeds, out)) ? 0 : 1;
}
