#pragma once
// The synthesised instruments of the modules. Every sample is made
// at kRateAtC2, so a drum played at C-2 sounds as designed; for a pitched
// instrument the comment says which note sounds when C-2 is played.
// Sustaining instruments loop a stretch at their end that holds a whole
// number of waveform cycles (and of vibrato cycles), never from byte 0:
// our player would start such a loop one byte late and go out of tune.

#include "tools/writers/mod_writer.h"

// Drums, played at C-2.
ModSample MakeKick();
ModSample MakeSnare();
ModSample MakeKickSnare();  // both at once, for a single drum channel
ModSample MakeClosedHat();
ModSample MakeOpenHat();
ModSample MakeCrash();       // with a kick under it
ModSample MakeNoiseRiser();  // looped noise, for slides upward
ModSample MakeSoftKick();
ModSample MakeBrush();
ModSample MakeShaker();

// Pitched instruments.
ModSample MakePluckBass();           // C-2 sounds C2 (65 Hz): a filtered saw with a pluck
ModSample MakeRoundBass();           // C-2 sounds C2: nearly a sine, warm
ModSample MakeLead();                // C-2 sounds C4: saw and pulse, vibrato that sets in late
ModSample MakeChipPluck();           // C-2 sounds C4: a pulse that decays, for broken chords
ModSample MakeChordPad(bool minor);  // C-2 sounds a C4 triad of detuned saws
ModSample MakeFlute();               // C-2 sounds C4: soft, breathy, with vibrato
ModSample MakeElectricPiano();       // C-2 sounds C4: a bell-like tine that decays
