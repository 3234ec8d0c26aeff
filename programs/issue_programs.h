#pragma once
// The issue's programs as one process carries them: every program file of
// the issue holds all their bodies, so that the launcher starts the intro
// and the reader in its own machine, as DOS started them in its memory.
// Which one a file runs first is its name.

void AddIssuePrograms();
