#pragma once
// Running the Debian tools that give a second opinion on our modules
// (openmpt123, sox) on files written into a fresh temporary folder.

#include <cstdint>
#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and standard error together
};

// A new empty folder under the system's temporary folder; removed with
// everything in it when the object goes.
struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Empty when the tool can be found, else a message that names it.
std::string MissingTool(const std::string& tool);

ToolRun RunTool(const std::string& command);

// "Duration...: 02:10.560" of `openmpt123 --info`, in seconds; -1 if absent.
double OpenmptDuration(const std::string& infoOutput);
// The value after "Label...: " in `openmpt123 --info`; empty if absent.
std::string OpenmptField(const std::string& infoOutput, const std::string& label);

// What `sox FILE -n stat` says, or -1 where a line is missing.
struct SoxStat {
    double maximum = -1;
    double minimum = 1;
    double rms = -1;
    double roughFrequency = -1;
    double seconds = -1;
};
SoxStat ParseSoxStat(const std::string& statOutput);

// The longest stretch, in seconds, in which no 0.1-second window of the
// 16-bit mono samples reaches `threshold` (of full scale).
double LongestQuiet(const std::vector<int16_t>& samples, int rate, double threshold);

// Reads a headerless file of 16-bit little-endian samples.
std::vector<int16_t> ReadRaw16(const std::string& path);
