#pragma once
// The issue's list of its own files, which the build writes beside them:
// a folder that holds it holds an issue. One line a file, "program NAME"
// for a program file and "data NAME" for a data file, so that whoever puts
// the issue somewhere else (the install, the page's drive) knows which is
// which without looking at the files.

inline constexpr const char kIssueListName[] = "kv8files.lst";
