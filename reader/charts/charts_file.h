#pragma once
// The charts' data: the categories with their entries from "charts.txt",
// the reader's votes (five places each, the n-th vote for the n-th
// category), and the result file with 5 to 1 points a place.

#include <cstdint>
#include <string>

#include "machine/runtime/files.h"
#include "reader/charts/charts_list.h"

struct ChartsData {
    CursorList categories;  // text: the name; sub: the entries
    CursorList votes;       // text: the summary (place 1); sub: the five places
    uint8_t categoryCount = 0;
};
extern ChartsData charts;

constexpr const char* kNotSet = "n.s.";
constexpr int kPlaces = 5;

// Fills categories and categoryCount, at most 255 categories (the rest of
// the file is ignored); a missing file is the run time's error stop.
// Leaves the cursor on the first category.
void ReadChartsFile();
// One vote of five "n.s." places for each category.
void InitVotes();
// Frees every node of both lists.
void FreeChartsData();

// Creates (or empties) the result file; an empty name is the standard
// output. Gives the DOS error, 0 when it was created.
int OpenChartsResult(TextFile& file, const std::string& name);
// Writes the whole result and closes the file. Gives the DOS error of the
// first write that failed (the file is closed then too), 0 when all went.
int WriteChartsResult(TextFile& file, const std::string& voter);
// Removes a result file left half written.
void RemoveChartsResult(const std::string& name);
// One line of the result: the category's number, the place's text filled
// to 26 columns (unless it has 25 or more) and the points in 40 columns.
std::string ResultLine(uint8_t k, const std::string& text, int points);
