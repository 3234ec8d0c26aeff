#pragma once
// What ties the window to the desktop's menu entry: the window class that
// the entry's StartupWMClass names, and the entry's icon (tools/icon).

#include <SDL.h>

// Before SDL starts its video: the class every program's window has
// ("kv8"), unless the person's environment names another.
void NameWindowClass();
void GiveWindowIcon(SDL_Window* window);
