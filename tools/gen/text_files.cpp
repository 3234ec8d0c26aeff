/*
 * Converts the articles folder and the charts list into DOS text files, appending each to the
 * caller's list. MakeTextFiles lists the articles in sorted order and checks that every menu name
 * is among them before it converts anything. It then converts each article through ConvertOne,
 * which reads the file and runs ConvertToDosText, and keeps the article's own file name; articles
 * the menu does not name are also recorded. The charts list is converted last. The first failure
 * stops the run and is returned, and files appended before it stay in the list.
 */
#include "tools/gen/text_files.h"

#include <algorithm>
#include <system_error>

#include "tools/gen/cp437.h"
#include "tools/gen/file_io.h"

namespace {

GenStatus ConvertOne(const std::filesystem::path& source, const std::string& issueName,
                     std::vector<GeneratedFile>& files) {
    std::string text;
    GenStatus status = ReadWholeFile(source, text);
    if (!status.ok) {
        return status;
    }
    TextConversion converted = ConvertToDosText(text, source.string());
    if (!converted.ok) {
        return GenFailure(converted.error);
    }
    files.push_back({issueName, std::move(converted.bytes)});
    return {};
}

// Sorted, so that the list (and any message about it) is the same on every
// machine whatever order the folder is listed in.
GenStatus ListArticles(const std::filesystem::path& dir, std::vector<std::string>& names) {
    std::error_code error;
    // The error_code overload turns an absent or unreadable folder into a GenFailure rather than
    // an exception.
    std::filesystem::directory_iterator it(dir, error);
    if (error) {
        return GenFailure("cannot list the articles folder " + dir.string());
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        // Subfolders and names starting with a dot are left out.
        if (entry.is_regular_file() && name.front() != '.') {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return {};
}

bool OnMenu(const std::string& name) {
    return std::find(std::begin(kMenuTextFiles), std::end(kMenuTextFiles), name) != std::end(kMenuTextFiles);
}

}  // namespace

GenStatus MakeTextFiles(const std::filesystem::path& contentDir, std::vector<GeneratedFile>& files,
                        std::vector<std::string>& notOnMenu) {
    const std::filesystem::path articles = contentDir / "articles";
    std::vector<std::string> names;
    GenStatus status = ListArticles(articles, names);
    if (!status.ok) {
        return status;
    }
    std::string missing;
    for (std::string_view wanted : kMenuTextFiles) {
        // binary_search depends on the sort done in ListArticles; on an unsorted list it could
        // miss names that are there.
        if (!std::binary_search(names.begin(), names.end(), std::string(wanted))) {
            // With asm94.bmt and fido.bmt absent, missing becomes "asm94.bmt, fido.bmt".
            missing += (missing.empty() ? "" : ", ") + std::string(wanted);
        }
    }
    if (!missing.empty()) {
        return GenFailure("articles named on the menu are missing in " + articles.string() + ": " + missing);
    }
    // Articles are appended in sorted order, and charts.txt comes after all of them.
    for (const std::string& name : names) {
        status = ConvertOne(articles / name, name, files);
        if (!status.ok) {
            return status;
        }
        if (!OnMenu(name)) {
            notOnMenu.push_back(name);
        }
    }
    const std::filesystem::path charts = contentDir / "charts.txt";
    // The charts list is checked only after every article has been converted.
    if (!std::filesystem::is_regular_file(charts)) {
        return GenFailure("the charts list " + charts.string() + " is missing");
    }
    return ConvertOne(charts, "charts.txt", files);
}
