#pragma once
// Runs a program body on the headless host in-process, in a folder of its
// own, with a script; the dumps the script asks for land in that folder.

#include <filesystem>
#include <string>
#include <vector>

struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& tag);
    ~TempDir();
    std::filesystem::path operator/(const std::string& name) const { return path / name; }
};

// Copies every data file of the built issue (not its programs) into dir.
void CopyIssueFiles(const std::filesystem::path& dir);

struct RunResult {
    int exitCode = -1;
    std::string errorText;  // what the run wrote to standard error
};

RunResult RunHeadless(const std::filesystem::path& dir, const std::string& script, void (*body)(),
                      const std::vector<std::string>& flags = {});

std::string ReadText(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);
