/*
 * Runs a reader program body in-process on the headless host, with a test folder as its drive.
 * TempDir gives each test a fresh folder and removes it on destruction, and CopyIssueFiles fills
 * it with the issue's data files. RunHeadless writes the script, with its dump paths moved into
 * that folder by DumpsInto, then calls HostMain while capturing standard error. ReadText and Lines
 * read back what the run left.
 */
#include "tests/reader/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/common/options.h"
#include "host/run/host_main.h"
#include "machine/runtime/programs.h"
#include "tests/support/command_line.h"

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    static int count = 0;
    // The tag, process id and a per-process counter make each folder distinct, e.g. "kv8pcx16"
    // then "1234_1" and "1234_2" for two folders with one tag; remove_all first clears a leftover
    // folder of the same name.
    path = fs::temp_directory_path() / ("kv8" + tag + std::to_string(getpid()) + "_" + std::to_string(++count));
    fs::remove_all(path);
    fs::create_directories(path);
}

TempDir::~TempDir() { fs::remove_all(path); }

void CopyIssueFiles(const fs::path& dir) {
    const char* issue = std::getenv("KV8_ISSUE_DIR");
    if (!issue) issue = KV8_DEFAULT_ISSUE_DIR;
    // Checking one known data file makes an unbuilt issue fail here with a hint, not later in the
    // run.
    ASSERT_TRUE(fs::exists(fs::path(issue) / "KV8Menu.PCX")) << "build the issue (target kv8_issue) first";
    for (const fs::directory_entry& entry : fs::directory_iterator(issue)) {
        if (!entry.is_regular_file()) continue;
        fs::perms perms = entry.status().permissions();
        if ((perms & fs::perms::owner_exec) != fs::perms::none) continue;  // the programs
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

std::string DumpsInto(const fs::path& dir, const std::string& script) {
    std::istringstream in(script);
    std::string out;
    for (std::string line; std::getline(in, line);) {
        for (const char* command : {"shot ", "text ", "attrs "}) {
            size_t length = std::char_traits<char>::length(command);
            // Only an argument that exists and does not start with '/' is moved into dir, e.g.
            // "shot a.png" becomes "shot <dir>/a.png" while "shot /tmp/a.png" and a bare "shot "
            // stay as they are.
            if (line.compare(0, length, command) == 0 && line.size() > length && line[length] != '/')
                line = command + (dir / line.substr(length)).string();
        }
        out += line + "\n";
    }
    return out;
}

RunResult RunHeadless(const fs::path& dir, const std::string& script, void (*body)(),
                      const std::vector<std::string>& flags) {
    std::ofstream(dir / "run.script") << DumpsInto(dir, script);
    std::vector<std::string> args = {"kv8run", "--host=headless", "--script=" + (dir / "run.script").string(),
                                     "--drive=" + dir.string()};
    for (const std::string& flag : flags)
        args.push_back(flag.rfind("--wav=", 0) == 0 ? "--wav=" + (dir / flag.substr(6)).string() : flag);
    CommandLine line(args);
    // The body is registered under the same name HostMain is given as its third argument.
    AddProgram("kv8run", body);
    RunResult result;
    // Capture spans only HostMain, so errorText holds just the run's output; exitCode keeps -1
    // unless HostMain returns.
    testing::internal::CaptureStderr();
    result.exitCode = HostMain(line.argc(), line.argv(), "kv8run");
    result.errorText = testing::internal::GetCapturedStderr();
    return result;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
