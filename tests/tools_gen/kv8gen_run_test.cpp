// The kv8gen command as the build runs it: a fixture content folder in, an
// issue folder out, the same bytes on every run, and errors that say what
// to fix.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/gen/text_files.h"

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the command could not be started or did not exit normally.
struct RunResult {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// Runs the binary at KV8GEN_PATH through the shell with stderr redirected into the pipe, so output
// interleaves both streams. The arguments are pasted in as given, so callers quote the paths
// themselves.
RunResult RunKv8gen(const std::string& arguments) {
    const std::string command = std::string(KV8GEN_PATH) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        result.output.append(buffer, got);
    }
    const int status = pclose(pipe);
    // A run killed by a signal reports -1, so a crash is never read as one of kv8gen's exit codes.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Binary mode keeps each "\n" as a single LF byte, so the CR LF expected in the output must come
// from the generator.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Maps each file name to its contents, covering only the top level of the folder. Comparing two
// such maps compares names and bytes together.
std::map<std::string, std::string> Folder(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        files[entry.path().filename().string()] = ReadBytes(entry.path());
    }
    return files;
}

// A content folder with every menu article, a charts list and the issue's
// own start screen.
class Kv8genRun : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kv8gen-run-XXXXXX").string();
        // mkdtemp creates a uniquely named folder; a failure stops the test before anything is
        // written.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        content_ = root_ / "content";
        fs::create_directories(content_ / "articles");
        // Every name in kMenuTextFiles gets an article with an umlaut and box-drawing characters,
        // so each one passes through the code-page conversion.
        for (std::string_view name : kMenuTextFiles) {
            WriteText(content_ / "articles" / std::string(name),
                      "Überschrift: " + std::string(name) + "\n┌──┐\nEnde.\n");
        }
        // Written with LF line ends; the first test expects the copy in the issue to end its lines
        // with CR LF.
        WriteText(content_ / "charts.txt", ">Spiele\nDoom\nDescent\n");
        // The start screen sources come from the real content folder named by KV8_SOURCE_DIR, and
        // the fixture fails if that variable is unset.
        const char* source = std::getenv("KV8_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        for (const char* name : {"startscreen.txt", "startscreen.colours"}) {
            fs::copy_file(fs::path(source) / "content" / name, content_ / name);
        }
    }
    // Removes the whole temporary root: the content folder and every output folder the test made.
    void TearDown() override { fs::remove_all(root_); }

    std::string Arguments(const fs::path& out) const {
        // The paths are wrapped in single quotes because the command line goes through the shell.
        return "--content '" + content_.string() + "' --out '" + out.string() + "'";
    }

    fs::path root_;
    fs::path content_;
};

}  // namespace

TEST_F(Kv8genRun, TwoRunsGiveByteIdenticalIssues) {
    const RunResult first = RunKv8gen(Arguments(root_ / "a"));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    const RunResult second = RunKv8gen(Arguments(root_ / "b"));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto a = Folder(root_ / "a");
    const auto b = Folder(root_ / "b");
    // Two runs from the same content into different folders must give the same names and the same
    // bytes.
    EXPECT_EQ(a, b);
    for (const char* name :
         {"vorwuerg.bmt", "arec.lst", "charts.txt", "kv8start.scr", "5x6.fon", "terrain.dat", "terrain.shw"}) {
        EXPECT_EQ(a.count(name), 1u) << name;
    }
    EXPECT_EQ(a.at("charts.txt"), ">Spiele\r\nDoom\r\nDescent\r\n");
    EXPECT_EQ(a.at("arec.lst").substr(0, 3),
              "\x9A"
              "be");  // Ü in code page 437
}

// The list is what marks an issue folder and tells the install which files
// are programs: it names the programs given and every file written, once.
TEST_F(Kv8genRun, TheListNamesTheProgramsAndEveryFileWritten) {
    const RunResult run = RunKv8gen(Arguments(root_ / "issue") + " --program kv8 --program kv8run");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto files = Folder(root_ / "issue");
    std::istringstream list(files.at("kv8files.lst"));
    files.erase("kv8files.lst");
    std::vector<std::string> programs;
    std::string kind, name;
    // The list is whitespace-separated kind and name pairs. Program names are collected in order.
    // Each data name is erased from the folder map, so an erase count of 0 means the file was
    // never written or was listed twice.
    while (list >> kind >> name) {
        if (kind == "program") {
            programs.push_back(name);
        } else {
            EXPECT_EQ(kind, "data");
            EXPECT_EQ(files.erase(name), 1u) << name << " is listed but not written, or listed twice";
        }
    }
    EXPECT_EQ(programs, (std::vector<std::string>{"kv8", "kv8run"}));
    // Anything still in the map was written but never listed.
    for (const auto& [left, bytes] : files) ADD_FAILURE() << left << " is written but not listed";
}

TEST_F(Kv8genRun, RerunLeavesUnchangedFilesAlone) {
    const fs::path out = root_ / "issue";
    ASSERT_EQ(RunKv8gen(Arguments(out)).exitCode, 0);
    // The first run's timestamp shows later whether the rerun rewrote the unchanged file.
    const auto before = fs::last_write_time(out / "terrain.dat");
    // A file in the output folder that kv8gen did not write must survive the rerun untouched.
    WriteText(out / "kv8run", "a program beside the data");
    // Only this article changes, so the rerun must report " 1 written".
    WriteText(content_ / "articles" / "tri.bmt", "Neu.\n");
    const RunResult rerun = RunKv8gen(Arguments(out));
    ASSERT_EQ(rerun.exitCode, 0) << rerun.output;
    EXPECT_NE(rerun.output.find(" 1 written"), std::string::npos) << rerun.output;
    EXPECT_EQ(fs::last_write_time(out / "terrain.dat"), before);
    EXPECT_EQ(ReadBytes(out / "tri.bmt"), "Neu.\r\n");
    EXPECT_EQ(ReadBytes(out / "kv8run"), "a program beside the data");
    // No file whose name contains ".tmp" may remain after the run.
    for (const auto& entry : fs::directory_iterator(out)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
    }
}

TEST_F(Kv8genRun, MissingMenuArticleIsNamed) {
    // With two articles missing, both must be named in the output and the exit code must be 1, the
    // code for content errors.
    fs::remove(content_ / "articles" / "arec.lst");
    fs::remove(content_ / "articles" / "koch.bmt");
    const RunResult result = RunKv8gen(Arguments(root_ / "issue"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("arec.lst"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("koch.bmt"), std::string::npos) << result.output;
    EXPECT_FALSE(fs::exists(root_ / "issue" / "vorwuerg.bmt"));  // nothing half-written
}

TEST_F(Kv8genRun, UnmappableCharacterNamesFileAndLine) {
    // The euro sign sits on the third line because the second line is empty.
    WriteText(content_ / "articles" / "koch.bmt", "Zutaten\n\nPreis: 5 \xE2\x82\xAC\n");
    const RunResult result = RunKv8gen(Arguments(root_ / "issue"));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("koch.bmt:3:"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("U+20AC"), std::string::npos) << result.output;
}

TEST_F(Kv8genRun, ArticleOffTheMenuIsConvertedWithAWarning) {
    WriteText(content_ / "articles" / "extra.txt", "Bonus\n");
    const RunResult result = RunKv8gen(Arguments(root_ / "issue"));
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // An article the menu does not name still succeeds with exit code 0: it is converted with CR
    // LF line ends and a warning.
    EXPECT_NE(result.output.find("warning: the menu does not name the article extra.txt"), std::string::npos);
    EXPECT_EQ(ReadBytes(root_ / "issue" / "extra.txt"), "Bonus\r\n");
}

TEST(Kv8genCommandLine, HelpAndBadOptions) {
    const RunResult help = RunKv8gen("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--content DIR"), std::string::npos);
    // Usage errors exit with 2: an unknown option, an option missing its value, or no --out.
    EXPECT_EQ(RunKv8gen("--frobnicate").exitCode, 2);
    EXPECT_EQ(RunKv8gen("--content").exitCode, 2);
    EXPECT_EQ(RunKv8gen("--content /nonexistent").exitCode, 2);  // no --out
}
