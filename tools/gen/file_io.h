#pragma once
// Reading the content and writing the issue directory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/gen_status.h"
#include "tools/writers/indexed_image.h"

GenStatus ReadWholeFile(const std::filesystem::path& path, std::string& contents);

struct WriteSummary {
    int unchanged = 0;
    int written = 0;
};

// Writes each file into outDir (made if missing) through a temporary file
// and a rename, so that a reader never sees half a file, and leaves a file
// alone when it already holds the same bytes, so that a rerun touches
// nothing and dependent build steps stay quiet. Files of outDir that are
// not in the list (the programs beside the data) are left as they are.
GenStatus WriteIssueFiles(const std::filesystem::path& outDir, const std::vector<GeneratedFile>& files,
                          WriteSummary& summary);
