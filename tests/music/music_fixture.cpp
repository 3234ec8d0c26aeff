/*
 * Gives each test a fresh machine whose drive is a new temporary directory, and records every
 * sample the sound devices emit in one file-level list. SetUp builds the machine, empties the
 * list, installs the recording sink and initialises the player. TearDown stops the player before
 * destroying the machine, then deletes the directory.
 */
#include "tests/music/music_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "machine/sound/sound.h"
#include "music/mod_player.h"

namespace {
std::vector<SinkSample> heard;

void RecordingSink(int channel, uint8_t value, uint64_t timeNs) { heard.push_back({channel, value, timeNs}); }
}  // namespace

void MusicTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kv8music-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern's own buffer, so afterwards pattern names the
    // directory it created.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    MachineSettings settings = Settings();
    settings.drive = folder;
    CreateMachine(settings);
    heard.clear();
    SetSoundSink(RecordingSink);
    InitModPlayer();
}

void MusicTest::TearDown() {
    StopModule();
    DestroyMachine();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void MusicTest::WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(std::filesystem::path(folder) / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

const std::vector<SinkSample>& MusicTest::Heard() { return heard; }

std::vector<uint8_t> MusicTest::HeardValues(int channel) {
    std::vector<uint8_t> values;
    for (const SinkSample& sample : heard)
        if (sample.channel == channel) values.push_back(sample.value);
    return values;
}

void MusicTest::ForgetHeard() { heard.clear(); }
