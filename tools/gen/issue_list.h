#pragma once
// The issue's list of its files (common/issue_list.h), made with the data
// files it names.

#include <string>
#include <vector>

#include "tools/writers/indexed_image.h"

// The programs first, then the data files, each group in the order given.
GeneratedFile MakeIssueList(const std::vector<std::string>& programs, const std::vector<GeneratedFile>& dataFiles);
