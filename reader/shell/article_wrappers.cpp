// Every viewer takes the whole screen; nothing of the menu survives it, so
// each wrapper ends by rebuilding the menu.
#include "platform/console/console.h"
#include "platform/graph/graph.h"
#include "reader/shell/article_text_mode.h"
#include "reader/shell/menu_pages.h"
#include "reader/shell/pcx256.h"
#include "reader/shell/reader.h"
#include "reader/viewers/pcx16_viewer.h"
#include "reader/viewers/text_lister.h"

void ShowTextArticle(const std::string& fileName) {
    GraphShutDown();
    ConsoleTextMode();
    SetArticleTextMode();
    ListTextFile(fileName, TextAttribute());
    RedrawMenu();
}

// The key that leaves the picture is not looked at; of an extended key
// only the first code is taken, and the menu receives the second.
void ShowPcx256Article(const std::string& fileName) {
    ShowPcx256(fileName);
    ReadKey();
    ConsoleTextMode();
    RedrawMenu();
}

void ShowPcx16Article(const std::string& fileName) {
    ShowPcx16(fileName);
    ConsoleTextMode();
    RedrawMenu();
}
