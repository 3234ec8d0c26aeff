#pragma once
// The whole issue directory, made in memory.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/gen/gen_status.h"
#include "tools/writers/indexed_image.h"

// Every data file of the issue from the content folder and the generators.
// Notes for a person (files the issue expects but nobody made, articles
// the menu does not name) go into warnings; anything that would give a
// broken issue is an error.
GenStatus MakeIssueFiles(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files,
                         std::vector<std::string>& warnings);
