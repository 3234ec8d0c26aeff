// kv8gen: writes the complete issue directory from the content folder.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/gen/file_io.h"
#include "tools/gen/issue.h"
#include "tools/gen/issue_list.h"

namespace {

// --content and --out are not optional: main reports a usage error when either is missing.
constexpr const char* kUsage =
    "usage: kv8gen --content DIR --out DIR [--program NAME]...\n"
    "\n"
    "Writes every data file of the issue (articles, charts list, start screen,\n"
    "font, landscape, pictures, music) into the output folder. The same content\n"
    "gives the same bytes on every run; files whose bytes did not change are\n"
    "not touched. The issue's list of its files (kv8files.lst) names them and\n"
    "the program files that the build puts beside them.\n"
    "\n"
    "  --content DIR  the content folder (articles/, charts.txt, startscreen.*)\n"
    "  --out DIR      the issue folder to write (made if missing)\n"
    "  --program NAME a program file of the issue, for its list\n"
    "  --help         show this text\n";

struct Options {
    std::string contentDir;
    std::string outDir;
    std::vector<std::string> programs;
    bool help = false;
};

// Fails on an unknown option or a value option given as the last argument. A repeated --content or
// --out keeps the later value.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if ((arg == "--content" || arg == "--out") && i + 1 < argc) {
            (arg == "--content" ? options.contentDir : options.outDir) = argv[++i];
        } else if (arg == "--program" && i + 1 < argc) {
            // Programs are kept in command-line order, which is the order the issue list uses.
            options.programs.push_back(argv[++i]);
        } else {
            // After printing this, the caller adds the usage text and exits with 2.
            std::fprintf(stderr, "kv8gen: unknown or incomplete option \"%s\"\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // --help wins over missing folders, but a bad option found earlier still gives the usage
    // error.
    if (options.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.contentDir.empty() || options.outDir.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::vector<GeneratedFile> files;
    std::vector<std::string> warnings;
    // Warnings are printed even when the build failed.
    GenStatus status = MakeIssueFiles(options.contentDir, files, warnings);
    for (const std::string& warning : warnings) {
        std::fprintf(stderr, "kv8gen: warning: %s\n", warning.c_str());
    }
    WriteSummary summary;
    if (status.ok) {
        // The list is built from the finished file set, so it names every data file but not
        // itself.
        files.push_back(MakeIssueList(options.programs, files));
        status = WriteIssueFiles(options.outDir, files, summary);
    }
    if (!status.ok) {
        std::fprintf(stderr, "kv8gen: %s\n", status.message.c_str());
        // Exit codes: 2 for usage, 1 for a generation or write failure, 0 for success.
        return 1;
    }
    // Counts the issue list among the files.
    std::printf("kv8gen: %zu files in %s, %d written, %d unchanged\n", files.size(), options.outDir.c_str(),
                summary.written, summary.unchanged);
    return 0;
}
