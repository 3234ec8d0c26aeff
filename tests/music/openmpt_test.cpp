// A second opinion: openmpt123 renders the same module, and the notes'
// start times and pitches agree with ours. Two settled differences are
// taken out: openmpt reads the first row at once where our player reads it
// on the sixth tick, and it counts periods against the PAL clock of
// 3546895 Hz where ours uses 3579540 Hz.
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "machine/sound/sound.h"
#include "music/mod_player.h"
#include "tests/music/music_fixture.h"
#include "tools/writers/mod_writer.h"

namespace {

constexpr double kOurRateHz = 1193180.0 / 149;
constexpr double kOurTickSeconds = 160 / kOurRateHz;
constexpr double kClockRatio = 3579540.0 / 3546895.0;
constexpr int kOpenmptRateHz = 48000;
constexpr double kOpenmptTickSeconds = 2.5 / 125;  // the MOD's default tempo of 125
constexpr double kTickTolerance = 0.1;
constexpr double kPitchTolerance = 0.01;  // of the frequency

// A cosine, so that a note is loud from its first byte, looped over its
// second half. A long loop keeps two faithful habits of our player out of
// the pitch: a loop from byte 0 is kept as one from byte 1, and the part of
// a step that goes beyond the loop's end is dropped.
ModSample Tone() {
    ModSample sample;
    sample.name = "tone";
    for (int i = 0; i < 1024; ++i)
        sample.data.push_back(static_cast<int8_t>(std::lround(100 * std::cos(i * M_PI / 16))));
    sample.loopStart = 512;
    sample.loopLength = 512;
    return sample;
}

// Notes four rows long with silence between, through a pattern break, a
// speed change and a jump back to the start.
ModModule TestSong() {
    ModModule song;
    song.samples[0] = Tone();
    song.orders = {0, 1};
    song.patterns.resize(2);
    auto note = [&](int pattern, int row, uint16_t period, uint8_t effect = 0, uint8_t parameter = 0) {
        song.patterns[pattern].rows[row][0] = ModCell{1, period, effect, parameter};
        song.patterns[pattern].rows[row + 4][0] = ModCell{0, 0, 0xC, 0};
    };
    note(0, 0, 428, 0xF, 6);
    note(0, 8, 320);
    note(0, 16, 214);
    song.patterns[0].rows[23][1] = ModCell{0, 0, 0xD, 0};
    note(1, 0, 160, 0xF, 3);
    note(1, 8, 808);
    song.patterns[1].rows[15][2] = ModCell{0, 0, 0xB, 0};
    return song;
}

struct Note {
    double startSeconds;
    double frequencyHz;
};

// Notes are stretches of sound between silences; a note's pitch comes from
// its rising zero crossings, placed between samples by interpolation.
std::vector<Note> FindNotes(const std::vector<double>& signal, double rateHz) {
    constexpr double kQuiet = 0.02;
    const size_t silenceSamples = static_cast<size_t>(rateHz / 100);
    std::vector<Note> notes;
    size_t i = 0;
    for (;;) {
        while (i < signal.size() && std::abs(signal[i]) < kQuiet) ++i;
        if (i >= signal.size()) return notes;
        size_t start = i;
        size_t lastLoud = i;
        std::vector<double> crossings;
        for (; i < signal.size() && i - lastLoud < silenceSamples; ++i) {
            if (std::abs(signal[i]) >= kQuiet) lastLoud = i;
            if (i > start && signal[i - 1] < 0 && signal[i] >= 0)
                crossings.push_back(static_cast<double>(i - 1) + signal[i - 1] / (signal[i - 1] - signal[i]));
        }
        // The step into the silence after the note is no crossing of its wave.
        while (!crossings.empty() && crossings.back() >= static_cast<double>(lastLoud)) crossings.pop_back();
        double frequency =
            crossings.size() < 2 ? 0 : (crossings.size() - 1) * rateHz / (crossings.back() - crossings.front());
        notes.push_back({static_cast<double>(start) / rateHz, frequency});
    }
}

std::vector<double> OpenmptSignal(const std::string& wavPath) {
    std::ifstream in(wavPath, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> signal;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size =
            bytes[at + 4] | bytes[at + 5] << 8 | bytes[at + 6] << 16 | static_cast<uint32_t>(bytes[at + 7]) << 24;
        if (std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4) == "data") {
            for (size_t k = at + 8; k + 1 < at + 8 + size && k + 1 < bytes.size(); k += 2)
                signal.push_back(static_cast<int16_t>(bytes[k] | bytes[k + 1] << 8) / 32768.0);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return signal;
}

int RunCommand(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// "Duration...: 00:03.840" of `openmpt123 --info`: the song up to its jump back.
double OpenmptDuration(const std::string& path) {
    FILE* pipe = popen(("openmpt123 --info '" + path + "' 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char line[256];
    double seconds = -1;
    int minutes = 0;
    while (fgets(line, sizeof line, pipe))
        if (std::sscanf(line, "Duration...: %d:%lf", &minutes, &seconds) == 2) seconds += 60 * minutes;
    pclose(pipe);
    return seconds;
}

class OpenmptTest : public MusicTest {};

TEST_F(OpenmptTest, NoteTimesAndPitchesAgree) {
    if (RunCommand("command -v openmpt123") != 0) GTEST_SKIP() << "openmpt123 (Debian package openmpt123) is missing";
    std::vector<uint8_t> bytes = EncodeMod(TestSong());
    ASSERT_FALSE(bytes.empty());
    WriteFile("song.mod", bytes);

    ASSERT_EQ(StartModule("song.mod", kPrinterDataPort1, 0, 8000), kStartPlaying);
    RunFor(4'500'000'000ull);
    StopModule();
    std::vector<double> ours;
    for (uint8_t value : HeardValues()) ours.push_back((value - 128) / 128.0);

    ASSERT_EQ(RunCommand("openmpt123 --render --force --no-float --channels 1 --samplerate 48000 --filter 1 "
                         "--ramping 0 --dither 0 " +
                         folder + "/song.mod"),
              0);
    std::vector<double> theirs = OpenmptSignal(folder + "/song.mod.wav");
    ASSERT_FALSE(theirs.empty());

    std::vector<Note> ourNotes = FindNotes(ours, kOurRateHz);
    std::vector<Note> theirNotes = FindNotes(theirs, kOpenmptRateHz);
    ASSERT_EQ(theirNotes.size(), 5u);
    ASSERT_GE(ourNotes.size(), 6u);  // and the first again after the jump back
    // Times are compared in each player's own ticks: ours come 50.05 times
    // a second, openmpt's 50.
    const double offset = (5 * 160 + 1) / kOurRateHz;
    auto ourTicks = [&](double seconds) { return (seconds - offset) / kOurTickSeconds; };
    for (size_t n = 0; n < theirNotes.size(); ++n) {
        EXPECT_NEAR(ourTicks(ourNotes[n].startSeconds), theirNotes[n].startSeconds / kOpenmptTickSeconds,
                    kTickTolerance)
            << "note " << n;
        EXPECT_NEAR(ourNotes[n].frequencyHz / (theirNotes[n].frequencyHz * kClockRatio), 1.0, kPitchTolerance)
            << "note " << n << ": " << ourNotes[n].frequencyHz << " Hz against " << theirNotes[n].frequencyHz;
    }
    // The jump back comes when openmpt's song ends.
    EXPECT_NEAR(ourTicks(ourNotes[5].startSeconds), OpenmptDuration(folder + "/song.mod") / kOpenmptTickSeconds,
                kTickTolerance);
    EXPECT_NEAR(ourTicks(ourNotes[5].startSeconds), 24 * 6 + 16 * 3, kTickTolerance);
}

}  // namespace
