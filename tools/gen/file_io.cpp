/*
 * Reads whole files and writes the generated issue files. SameBytes compares a file on disk with
 * the new bytes, checking the size before the contents. WriteThroughTemporary writes to
 * target.kv8gen-PID.tmp and renames it over the target. WriteIssueFiles makes the folder, skips
 * files that are unchanged and writes the rest, counting both in the summary.
 */
#include "tools/gen/file_io.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

bool SameBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::error_code error;
    // A missing file or a different size settles the answer without reading the file.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) != bytes.size()) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> present{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return present.size() == bytes.size() && std::equal(present.begin(), present.end(), bytes.begin(),
                                                        [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

GenStatus WriteThroughTemporary(const std::filesystem::path& target, const std::vector<uint8_t>& bytes) {
    // The process id keeps two generators started at once off each other's
    // temporary files.
    std::filesystem::path temporary = target;
    temporary += ".kv8gen-" + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The stream is closed before its state is checked, so errors from the final flush are
        // caught too.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return GenFailure("cannot write " + temporary.string());
        }
    }
    std::error_code error;
    // The rename replaces an existing target.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        // Reuses error only to ignore any failure of the cleanup.
        std::filesystem::remove(temporary, error);
        return GenFailure("cannot replace " + target.string());
    }
    return {};
}

}  // namespace

GenStatus ReadWholeFile(const std::filesystem::path& path, std::string& contents) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return GenFailure("cannot read " + path.string());
    }
    contents.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Only bad() counts as failure; reaching end of file is expected here.
    if (in.bad()) {
        return GenFailure("cannot read " + path.string());
    }
    return {};
}

GenStatus WriteIssueFiles(const std::filesystem::path& outDir, const std::vector<GeneratedFile>& files,
                          WriteSummary& summary) {
    std::error_code error;
    std::filesystem::create_directories(outDir, error);
    if (error) {
        return GenFailure("cannot make the folder " + outDir.string());
    }
    for (const GeneratedFile& file : files) {
        const std::filesystem::path target = outDir / file.name;
        if (SameBytes(target, file.bytes)) {
            ++summary.unchanged;
            continue;
        }
        GenStatus status = WriteThroughTemporary(target, file.bytes);
        // Stops at the first failure. Files written earlier stay written and are counted in the
        // summary.
        if (!status.ok) {
            return status;
        }
        ++summary.written;
    }
    return {};
}
