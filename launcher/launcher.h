#pragma once
// The launcher: the start screen, the choice of the intro, and the intro
// and the reader run one after the other.

void RunLauncher();
