#pragma once
// Runs a program body on the headless host in-process, with a folder of its
// own as the drive and a script; the dumps the script names without a
// folder, and a --wav file, land in that folder.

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

// The script with its dump paths placed in dir.
std::string DumpsInto(const std::filesystem::path& dir, const std::string& script);
std::string ReadText(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);
