#pragma once
// A recorded session, and the input file of the headless runner: what a front
// end gave the engine frame by frame (frame time, pointer events as the game saw
// them, pause, screen size, the advertising service's answers) plus what is
// needed to start the same session again (seed, scene and its hash, screen,
// preferences). The text form is documented in README ("Replays").

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/PointerEvent.h"

// Replays and runner inputs: a session of hours is tens of megabytes; nothing
// in the format nests deeper than a few levels.
inline constexpr engine::InputLimits kReplayLimits{64 * 1024 * 1024, 8};

// One answer of the advertising service that differs from its previous answer
// to the same question; call counts that question's asks within the frame.
struct AdAnswer {
    std::string question;  // "initialized", "ready <placement>" or "content <placement>"
    int call = 0;
    int answer = 0;  // 0 no / none, 1 yes / held, 2 held and showable

    bool operator==(const AdAnswer&) const = default;
};

// The result of the show-th advertisement shown (counted from 0 over the session).
struct AdResult {
    int show = 0;
    std::string result;  // "failed", "skipped" or "finished"

    bool operator==(const AdResult&) const = default;
};

struct ReplayFrame {
    float dt = 1.0f / 60.0f;
    std::vector<engine::PointerEvent> events;
    std::vector<bool> pauses;  // pause (true) and resume changes the frame began with
    std::optional<std::pair<int, int>> screen;  // the screen was resized before this frame
    std::vector<AdAnswer> adAnswers;
    std::vector<AdResult> adResults;

    bool operator==(const ReplayFrame&) const = default;
};

struct Replay {
    static constexpr int kVersion = 1;
    static constexpr size_t kMaxFrames = 1000000;  // about 4.6 hours at 60 frames per second

    uint64_t seed = 1;
    std::string scene;      // relative to the asset folder when it lies inside it
    std::string sceneHash;  // SceneHash of the scene file's bytes
    int screenWidth = 1080, screenHeight = 1920;
    bool dev = false;
    engine::PreferenceMap prefs;  // the preferences when the session started
    int runFrom = 0;              // the frame in which the recorded run began
    std::vector<ReplayFrame> frames;
    nlohmann::ordered_json result;  // the runner's result line after the last frame
};

// The frames' part of the text form, built as they come: one entry per line,
// runs of equal frames folded into one, a frame time written only when it
// changes. A recorder keeps this rather than the frames, so saving a long
// session costs little more than writing the file.
class ReplayFrameText {
  public:
    void Add(const ReplayFrame& frame);
    size_t Frames() const { return written_ + count_; }

  private:
    friend std::string EncodeReplay(const Replay&, const ReplayFrameText&);
    void Flush();
    std::string PendingLine() const;

    std::string lines_;    // the entries written so far
    ReplayFrame pending_;  // the frame of the current run of equal frames
    size_t count_ = 0;     // its length
    size_t written_ = 0;   // frames in lines_
    float lastDt_ = 0;     // the frame time of the last frame in lines_
};

// The text form of a replay; its own frames, or (the header's frames unused) these.
std::string EncodeReplay(const Replay& replay);
std::string EncodeReplay(const Replay& header, const ReplayFrameText& frames);

// "fnv1a64:" and 16 hex digits of the FNV-1a hash of bytes.
std::string SceneHash(std::string_view bytes);

// Reads a replay: every header field is required and checked. Returns false with
// error saying what is wrong.
bool DecodeReplay(std::string_view text, Replay& out, std::string& error);

// The older input form: an event delivered in the step with this index.
struct ScriptedPointerEvent {
    int frame = 0;  // 0 = the first step
    engine::PointerEvent event;
};

// Parses a JSON array of {"frame", "type", "x", "y", "id"}, ordered by frame.
bool ParsePointerScript(const std::string& json, std::vector<ScriptedPointerEvent>& out,
                        std::string& error);

// Reads the headless runner's input: a replay-style object (only "frames" is
// read; the first frame time defaults to dt), whose frames are the whole run,
// or the older JSON array of frame-indexed events, which becomes a run of
// `frames` frames of dt (out then holds the frames up to the last event).
// count is the number of frames to step.
bool DecodeRunnerInput(std::string_view text, float dt, int frames, std::vector<ReplayFrame>& out,
                       int& count, std::string& error);
