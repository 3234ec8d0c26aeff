#pragma once
// Host settings: given as flags or as environment variables.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "machine/machine.h"

enum class HostKind { Window, Headless };
// The colour a monochrome monitor's screen glows in.
enum class Phosphor { Amber, Green, White };
// How the window shows its picture: the window's own pixels, changed rows
// only, or a renderer that hands the whole picture over; auto takes the
// renderer where a graphics card draws it.
enum class PresentWay { Auto, Surface, Renderer };

struct HostOptions {
    HostKind host = HostKind::Window;
    std::string script;   // headless input script, %p already replaced
    std::string wavPath;  // headless: the whole run's sound as WAV; %p is the first program's name
    MachineSettings machine;
    bool driveGiven = false;  // else the host picks the drive (host/run/drive_choice.h)
    Phosphor phosphor = Phosphor::Green;
    int scale = 0;  // window: 0 picks the largest integer scale that fits
    bool smooth = false;
    bool fullscreen = false;
    PresentWay present = PresentWay::Auto;
    bool smoothSound = false;  // window: resample the sound smoothly instead of holding each sample
    bool stats = false;        // window: figures about timing and sound on exit
    bool help = false;
};

struct OptionsResult {
    bool ok = true;
    std::string error;
    HostOptions options;
};

// Flags win over the environment. programName fills %p in paths.
OptionsResult ParseHostOptions(int argc, char** argv, const std::string& programName);
std::string HostHelpText(const std::string& programName);
// The script of one program: %p in the path becomes its name.
std::string ScriptPathFor(const std::string& scriptTemplate, const std::string& programName);
