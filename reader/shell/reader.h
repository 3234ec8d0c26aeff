#pragma once
// The reader program: start-up, the polling main loop, the viewer
// wrappers and the way out.

#include <string>

// The program body. It never returns: the program ends in QuitReader or
// in a stop of a viewer.
void RunReader();
[[noreturn]] void QuitReader();

// Each shows one article full screen and rebuilds the menu afterwards.
void ShowTextArticle(const std::string& fileName);
void ShowPcx256Article(const std::string& fileName);
void ShowPcx16Article(const std::string& fileName);
