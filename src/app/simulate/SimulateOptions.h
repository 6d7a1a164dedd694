#pragma once
// The options of `fingerfall simulate`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimulateOptions {
    std::string assetFolder;
    std::string scene;  // empty: the default scene
    uint64_t firstSeed = 1, lastSeed = 100;
    std::vector<int> delaysMs{0, 150, 250};
    float speed = 3000;    // finger speed limit, pixels per second
    double seconds = 300;  // cap of time in play per run
    int screenWidth = 1080, screenHeight = 1920;
    bool takeContinues = false;
    int jobs = 1;
    std::string out = "simulation";
    bool saveInputs = false;  // each run's pointer events, for `run --headless --input`
    bool quiet = false;       // no progress line
    bool checkFair = false;
    double stillSeconds = 60;  // budget of a still finger
    int stillStep = 24;        // pixels between still fingers away from the edges
    float gridCell = 0.1f;     // the perfect player's grid, world units

    uint64_t runs() const { return lastSeed - firstSeed + 1; }
};

// Parses the arguments after "simulate"; nullopt with error on a bad one.
std::optional<SimulateOptions> ParseSimulateOptions(const std::vector<std::string>& args,
                                                    std::string& error);
std::string SimulateUsage();
