#pragma once
// The text screen of the articles and the charts dialog: colour text mode 3
// with the magazine's own character set, yellow on blue.

// Works from any display state, graphics included.
void SetArticleTextMode();
