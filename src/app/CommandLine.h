#pragma once
// The fingerfall command line:
//   fingerfall                      the desktop game (headless run when built without SDL)
//   fingerfall run --headless [--scene FILE] [--seed N] [--screen WxH] [--dt SECONDS]
//                  [--frames N] [--input FILE] [--prefs DIR] [--dev] [--log]
//                  [--screenshot FRAME:FILE]...
//   fingerfall run --headless --replay FILE [--scene FILE] [--log] [--screenshot FRAME:FILE]...
//   fingerfall replay FILE [--scene FILE] [--log] [--quit-after N]   play a replay in the window
//   fingerfall check SCENE          validate a scene file, print every problem
//   fingerfall capture SCENE        write the start placements into the scene file
//   fingerfall simulate [OPTIONS]   bot runs and fairness checks (app/simulate/SimulateOptions.h)
// Every form also takes --assets DIR: where the game's scenes, settings and font are.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    std::string assetFolder;  // --assets (every form); empty: found at start (AssetFolder.h)
    bool headless = false;
    std::string scene;
    uint64_t seed = 1;
    int screenWidth = 1080, screenHeight = 1920;
    float dt = 1.0f / 60.0f;
    int frames = 600;
    std::string inputFile;
    std::string replayFile;  // run --headless --replay, and the replay command
    std::string prefsDir;    // empty: preferences in memory only
    bool dev = false;
    bool log = false;
    // Screen captures: (frame index, PNG path), taken at the end of that frame.
    std::vector<std::pair<int, std::string>> screenshots;
    std::string report;       // desktop: write a JSON report here when the game quits
    int quitAfterFrames = 0;  // desktop: quit by itself after this many frames (0 = never)
};

struct Command {
    enum class Kind { Play, Run, Replay, Check, Capture, Simulate, Help } kind = Kind::Play;
    RunOptions run;
    std::string scenePath;              // check, capture
    std::vector<std::string> toolArgs;  // simulate: its own arguments, parsed by the tool
};

// Parses argv; on a bad command line returns nullopt and sets error.
std::optional<Command> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
