#pragma once
// A command line as main gets it, made from strings, for the tests that
// call a program's entry or the option parser: the first word is the
// program's name, and argv ends with a null as main's does.

#include <string>
#include <utility>
#include <vector>

struct CommandLine {
    std::vector<std::string> words;
    std::vector<char*> pointers;

    explicit CommandLine(std::vector<std::string> given) : words(std::move(given)) {
        for (std::string& word : words) pointers.push_back(word.data());
        pointers.push_back(nullptr);
    }
    // The pointers point into this one's words.
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    int argc() const { return static_cast<int>(words.size()); }
    char** argv() { return pointers.data(); }
};
