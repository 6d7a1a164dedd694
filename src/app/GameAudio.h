#pragma once
// The game's sounds, synthesised at start-up (no sound files to ship):
//   "music"      a looping tune in A minor (bass, arpeggio, pad, soft drums), ~15 s
//   "die"        a falling tone over a noisy hit, ~0.6 s
//   "milestone"  three quick rising bell notes
// Mono float at 44.1 kHz, peaks normalised; the same bytes on every run.

#include <memory>
#include <vector>

#include "engine/media/AudioSystem.h"

// Makes the game's sounds in pieces, so that a front end can spread the work over
// frames: the two effects, then the music a bar at a time. Its clips have their
// final lengths from the start (playing state and positions follow them) and each
// is silent until the piece that makes it.
class SoundMaker {
  public:
    SoundMaker();
    ~SoundMaker();
    SoundMaker(const SoundMaker&) = delete;
    SoundMaker& operator=(const SoundMaker&) = delete;

    // "music", "die" and "milestone".
    std::vector<std::shared_ptr<const engine::AudioClip>> Clips() const;
    // Makes the next piece; true once every sound is complete.
    bool Step();
    // Makes what is left at once.
    void Finish();
    bool Done() const { return done_; }

  private:
    struct Score;
    std::shared_ptr<engine::AudioClip> music_, die_, milestone_;
    std::unique_ptr<Score> score_;
    bool dieMade_ = false, milestoneMade_ = false, done_ = false;
};

// Adds "music", "die" and "milestone" to the audio system's clip library. With
// laterSounds they are its clips, which that maker completes later; without, they
// are made at once.
void AddGameAudioClips(engine::AudioSystem& audio, SoundMaker* laterSounds = nullptr);
