#pragma once
// The game's sounds, synthesised at start-up (no sound files to ship):
//   "music"      a looping tune in A minor (bass, arpeggio, pad, soft drums), ~15 s
//   "die"        a falling tone over a noisy hit, ~0.6 s
//   "milestone"  a short bright two-note chime
// Mono float at 44.1 kHz, peaks normalised; the same bytes on every run.

#include <memory>

#include "engine/media/AudioSystem.h"

// Makes the music in pieces, so that a front end can spread the work over frames.
// Its clip has the music's length from the start (playing state and positions
// follow it) and is silent until the last piece is made.
class MusicMaker {
  public:
    MusicMaker();
    ~MusicMaker();
    MusicMaker(const MusicMaker&) = delete;
    MusicMaker& operator=(const MusicMaker&) = delete;

    std::shared_ptr<const engine::AudioClip> Clip() const { return clip_; }
    // Makes the next piece; true once the music is complete.
    bool Step();
    // Makes what is left at once.
    void Finish();
    bool Done() const { return done_; }

  private:
    struct Score;
    std::shared_ptr<engine::AudioClip> clip_;
    std::unique_ptr<Score> score_;
    bool done_ = false;
};

// Adds "music", "die" and "milestone" to the audio system's clip library. With
// laterMusic the music is its clip, which that maker completes later; without,
// the music is made at once.
void AddGameAudioClips(engine::AudioSystem& audio, MusicMaker* laterMusic = nullptr);
