/*
 * Helpers for tests that check music output against the external tools sox and openmpt123.
 * TempFolder makes a temporary folder and deletes it with everything inside when it goes away.
 * WriteBytes puts a file there, MissingTool checks that a tool is on the path, and RunTool runs a
 * shell command and keeps its combined output and exit code. The parsers then take single values
 * out of that text: openmpt123's labelled fields and duration, sox's stat lines, and the longest
 * quiet stretch of 16-bit samples read from a raw file.
 */
#include "tests/tools_music/external_tools.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv8music-XXXXXX").string();
    // If mkdtemp fails, path stays empty, and the destructor then skips the removal.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

TempFolder::~TempFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path, ignored);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // False when the file could not be opened or the write failed.
    return static_cast<bool>(out);
}

// Returns an empty string when the shell's command -v finds the tool, otherwise a message naming
// the package. Any tool other than sox is given the openmpt123 package name.
std::string MissingTool(const std::string& tool) {
    const std::string probe = "command -v " + tool + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return {};
    return tool + " is not installed (Debian package " + (tool == "sox" ? "sox" : "openmpt123") +
           "); the test needs it as a second opinion";
}

ToolRun RunTool(const std::string& command) {
    ToolRun run;
    // stderr is merged into the captured output.
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
    const int status = pclose(pipe);
    // exitCode stays -1 when popen failed or the process did not exit normally.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Returns the text after the first ": " on the first line that begins with the label. For a line
// "Duration: 2:05.5" that is "2:05.5". Lines without ": " are skipped, and no match gives an empty
// string.
std::string OpenmptField(const std::string& infoOutput, const std::string& label) {
    std::istringstream lines(infoOutput);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind(label, 0) != 0) continue;
        const size_t colon = line.find(": ");
        if (colon == std::string::npos) continue;
        return line.substr(colon + 2);
    }
    return {};
}

double OpenmptDuration(const std::string& infoOutput) {
    const std::string value = OpenmptField(infoOutput, "Duration");
    int minutes = 0;
    double seconds = 0;
    // Both minutes and seconds must parse: "2:05.5" gives 125.5. Anything else gives -1.
    if (std::sscanf(value.c_str(), "%d:%lf", &minutes, &seconds) != 2) return -1;
    return minutes * 60.0 + seconds;
}

SoxStat ParseSoxStat(const std::string& statOutput) {
    SoxStat stat;
    std::istringstream lines(statOutput);
    std::string line;
    // Reads the number after the first colon; std::atof gives 0 for text it cannot parse.
    auto valueOf = [](const std::string& text) { return std::atof(text.substr(text.find(':') + 1).c_str()); };
    while (std::getline(lines, line)) {
        // The labels must match sox's spacing exactly. A field that does not appear keeps the
        // value SoxStat starts with.
        if (line.rfind("Maximum amplitude", 0) == 0) stat.maximum = valueOf(line);
        if (line.rfind("Minimum amplitude", 0) == 0) stat.minimum = valueOf(line);
        if (line.rfind("RMS     amplitude", 0) == 0) stat.rms = valueOf(line);
        if (line.rfind("Rough   frequency", 0) == 0) stat.roughFrequency = valueOf(line);
        if (line.rfind("Length (seconds)", 0) == 0) stat.seconds = valueOf(line);
    }
    return stat;
}

double LongestQuiet(const std::vector<int16_t>& samples, int rate, double threshold) {
    // Works in windows of a tenth of a second: at 44100 Hz a window is 4410 samples. A threshold
    // of 0.01 makes the limit 327.
    const size_t window = static_cast<size_t>(rate / 10);
    const int limit = static_cast<int>(threshold * 32768.0);
    size_t run = 0;
    size_t longest = 0;
    for (size_t start = 0; start + window <= samples.size(); start += window) {
        int peak = 0;
        // Widening to int before std::abs lets -32768 become 32768 instead of overflowing.
        for (size_t i = start; i < start + window; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
        // A window counts as quiet only if its peak stays below the limit; a loud window resets
        // the run. A trailing partial window is never checked.
        run = peak < limit ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    // The longest run is counted in windows, so dividing by 10 gives seconds.
    return static_cast<double>(longest) / 10.0;
}

std::vector<int16_t> ReadRaw16(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes per little-endian sample; an odd last byte is dropped.
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<uint8_t>(bytes[2 * i]);
        const auto high = static_cast<uint8_t>(bytes[2 * i + 1]);
        // The 16-bit pattern becomes a signed sample: the bytes FFh FFh give -1.
        samples[i] = static_cast<int16_t>(low | (high << 8));
    }
    return samples;
}
