#include "tests/reader/headless_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/common/host_main.h"
#include "host/common/options.h"

namespace fs = std::filesystem;

TempDir::TempDir(const std::string& tag) {
    static int count = 0;
    path = fs::temp_directory_path() / ("kv8" + tag + std::to_string(getpid()) + "_" + std::to_string(++count));
    fs::remove_all(path);
    fs::create_directories(path);
}

TempDir::~TempDir() { fs::remove_all(path); }

void CopyIssueFiles(const fs::path& dir) {
    const char* issue = std::getenv("KV8_ISSUE_DIR");
    if (!issue) issue = KV8_DEFAULT_ISSUE_DIR;
    ASSERT_TRUE(fs::exists(fs::path(issue) / "KV8Menu.PCX")) << "build the issue (target kv8_issue) first";
    for (const fs::directory_entry& entry : fs::directory_iterator(issue)) {
        if (!entry.is_regular_file()) continue;
        fs::perms perms = entry.status().permissions();
        if ((perms & fs::perms::owner_exec) != fs::perms::none) continue;  // the programs
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::overwrite_existing);
    }
}

// The host passes its flags on to child programs through the environment;
// one run's flags must not reach the next run of this process.
static void ClearHostEnvironment() {
    for (const std::string& name : HostEnvironmentNames()) unsetenv(name.c_str());
}

RunResult RunHeadless(const fs::path& dir, const std::string& script, void (*body)(),
                      const std::vector<std::string>& flags) {
    std::ofstream(dir / "run.script") << script;
    std::vector<std::string> args = {"kv8run", "--host=headless", "--script=run.script"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    fs::path previous = fs::current_path();
    fs::current_path(dir);
    ClearHostEnvironment();
    RunResult result;
    testing::internal::CaptureStderr();
    result.exitCode = HostMain(static_cast<int>(argv.size()), argv.data(), "kv8run", body);
    result.errorText = testing::internal::GetCapturedStderr();
    ClearHostEnvironment();
    fs::current_path(previous);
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
