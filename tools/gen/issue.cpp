/*
 * Builds every data file of the issue in memory. It adds text files and the start screen from the
 * content folder, then output from the font, terrain, picture and music generators. Any expected
 * name that nothing made becomes a warning. Two checks then run on the complete list: names must
 * differ regardless of case, and the intro's pictures must suit the intro's ILBM reader.
 */
#include "tools/gen/issue.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string_view>

#include "tools/gen/font5x6.h"
#include "tools/gen/start_screen.h"
#include "tools/gen/terrain.h"
#include "tools/gen/text_files.h"
#include "tools/music/music.h"
#include "tools/pictures/pictures.h"
#include "tools/writers/ilbm_writer.h"

namespace {

// Made by the picture and music generators; named here so that a missing
// one is noticed when the issue is built rather than when it is read.
constexpr std::string_view kMadeElsewhere[] = {
    "KV8Menu.PCX", "wozu.pcx",    "artwork8.pcx", "vesk.pcx",    "nosports.pcx", "kv8impr.pcx", "imwald.pcx",
    "art1.pcx",    "kv8demo.000", "kv8demo.002",  "kv8demo.003", "kv8troen.d",   "mod1.mod",    "mod2.mod",
};

// A subset of the names above: only these are checked with CheckIlbmForIntro.
constexpr std::string_view kIntroPictures[] = {"kv8demo.000", "kv8demo.002", "kv8demo.003", "kv8troen.d"};

std::string Folded(std::string_view name) {
    std::string folded(name);
    // tolower needs the char as unsigned char to be defined for bytes above 127.
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folded;
}

// DOS does not tell "KV8Menu.PCX" from "kv8menu.pcx", so two files whose
// names differ only in case would be one file on the magazine's disk.
GenStatus CheckNamesUnique(const std::vector<GeneratedFile>& files) {
    // The map keys are folded names; each value is the first original name, kept for the message.
    std::map<std::string, std::string> seen;
    for (const GeneratedFile& file : files) {
        const auto [it, fresh] = seen.emplace(Folded(file.name), file.name);
        if (!fresh) {
            return GenFailure("two files would be named " + it->second + " and " + file.name);
        }
    }
    return {};
}

const GeneratedFile* Find(const std::vector<GeneratedFile>& files, std::string_view name) {
    for (const GeneratedFile& file : files) {
        if (file.name == name) {
            return &file;
        }
    }
    return nullptr;
}

GenStatus CheckIntroPictures(const std::vector<GeneratedFile>& files) {
    for (std::string_view name : kIntroPictures) {
        const GeneratedFile* file = Find(files, name);
        if (file == nullptr) {
            // A missing picture was already reported as a warning.
            continue;
        }
        switch (CheckIlbmForIntro(file->bytes)) {
            case IlbmFit::Fits: break;
            case IlbmFit::TooLarge:
                return GenFailure(std::string(name) + " is " + std::to_string(file->bytes.size()) +
                                  " bytes; the intro reads only files below " + std::to_string(kIlbmSizeLimit));
            case IlbmFit::TagMisplaced:
                return GenFailure(std::string(name) +
                                  ": a chunk tag appears early inside other data, where the "
                                  "intro would take it for the chunk");
        }
    }
    return {};
}

}  // namespace

GenStatus MakeIssueFiles(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files,
                         std::vector<std::string>& warnings) {
    std::vector<std::string> notOnMenu;
    // MakeTextFiles also reports the articles the menu does not name.
    GenStatus status = MakeTextFiles(contentDir, files, notOnMenu);
    if (status.ok) {
        status = MakeStartScreen(contentDir, files);
    }
    // A failure in the content files returns before any generator runs.
    if (!status.ok) {
        return status;
    }
    for (const std::string& name : notOnMenu) {
        warnings.push_back("the menu does not name the article " + name);
    }
    files.push_back(MakeFont5x6());
    for (GeneratedFile& file : MakeTerrainFiles()) {
        files.push_back(std::move(file));
    }
    for (GeneratedFile& file : MakePictureFiles()) {
        files.push_back(std::move(file));
    }
    for (GeneratedFile& file : MakeMusicFiles()) {
        files.push_back(std::move(file));
    }
    // Expected files that nothing made are only warnings, so an unfinished issue can still be
    // built.
    for (std::string_view name : kMadeElsewhere) {
        if (Find(files, name) == nullptr) {
            warnings.push_back("nothing made " + std::string(name) + " yet");
        }
    }
    // Both checks run after every file has been added, so they cover generator output too.
    status = CheckNamesUnique(files);
    if (status.ok) {
        status = CheckIntroPictures(files);
    }
    return status;
}
