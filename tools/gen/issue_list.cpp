/*
 * Builds the issue list: a line "program NAME" for each program, then a line "data NAME" for each
 * data file, each ending in LF.
 */
#include "tools/gen/issue_list.h"

#include "common/issue_list.h"

GeneratedFile MakeIssueList(const std::vector<std::string>& programs, const std::vector<GeneratedFile>& dataFiles) {
    std::string text;
    for (const std::string& program : programs) text += "program " + program + "\n";
    for (const GeneratedFile& file : dataFiles) text += "data " + file.name + "\n";
    return {kIssueListName, std::vector<uint8_t>(text.begin(), text.end())};
}
