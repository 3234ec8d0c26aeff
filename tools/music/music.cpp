/*
 * Encodes the intro and reading songs as modules and names their output files.
 */
#include "tools/music/music.h"

#include "tools/music/songs.h"
#include "tools/writers/mod_writer.h"

std::vector<GeneratedFile> MakeMusicFiles() {
    return {
        {"mod1.mod", EncodeMod(ComposeIntroSong())},
        {"mod2.mod", EncodeMod(ComposeReadingSong())},
    };
}
