#pragma once
// The game's sounds, synthesised at start-up (no sound files to ship):
//   "music"      a looping tune in A minor (bass, arpeggio, pad, soft drums), ~15 s
//   "die"        a falling tone over a noisy hit, ~0.6 s
//   "milestone"  a short bright two-note chime
// Mono float at 44.1 kHz, peaks normalised; the same bytes on every run.

#include "engine/media/AudioSystem.h"

// Adds "music", "die" and "milestone" to the audio system's clip library.
void AddGameAudioClips(engine::AudioSystem& audio);
