/*
 * Plays a run without a window: it picks the frames, starts a session, steps the engine once per
 * frame and prints the result. A replay, an input file and plain options all end up as a frame
 * list and a count, so one loop serves the three. The services record failed captures on the way,
 * and these are reported after the loop. Exit code 2 means unusable input, 1 a failed start or
 * screenshot, 3 a replay that ended differently or preferences that were not saved.
 */
#include "app/HeadlessRunner.h"

#include <optional>
#include <ostream>

#include "app/CommandLog.h"
#include "app/GameSession.h"
#include "app/HeadlessServices.h"
#include "app/RunResult.h"
#include "app/replay/ReplayFile.h"
#include "app/replay/ReplayPlayer.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    CommandLog log(options.log, err);

    HeadlessServices services;  // before the player: its advertising goes in over these
    // The frames to play: a replay's, the input file's, or --frames of --dt.
    std::optional<Replay> replay;
    std::vector<ReplayFrame> frames;
    int count = options.frames;  // beyond the given frames: no input, --dt each
    std::string scenePath = options.scene;
    if (!options.replayFile.empty() || !options.inputFile.empty()) {
        // When both files are given, the replay wins and the input file is not read.
        const std::string& file =
            options.replayFile.empty() ? options.inputFile : options.replayFile;
        engine::TextReading reading = engine::ReadTextFile(file, kReplayLimits.maxBytes);
        if (!reading.ok()) {
            err << "cannot read " << (options.replayFile.empty() ? "input" : "replay") << " file "
                << reading.error << '\n';
            return 2;
        }
        const std::string& text = reading.text;
        std::string error;
        bool ok;
        if (!options.replayFile.empty()) {
            replay.emplace();
            ok = DecodeReplay(text, *replay, error) &&
                 FindReplayScene(*replay, options.assetFolder, options.scene, scenePath, error);
            // Only the frames are moved out; the recorded result stays in replay for the
            // comparison at the end.
            if (ok) frames = std::move(replay->frames);
            count = static_cast<int>(frames.size());
        } else {
            ok = DecodeRunnerInput(text, options.dt, options.frames, frames, count, error);
        }
        if (!ok) {
            err << file << ": " << error << '\n';
            return 2;
        }
    }
    ReplayPlayer player(std::move(frames));
    for (const auto& [at, path] : options.screenshots) {
        // Frames count from 0: with a count of 600, 599 is the last accepted and 600 is refused
        // before the game starts.
        if (at >= count) {
            err << "--screenshot " << at << ":" << path << ": the run has only " << count
                << " frames (0 to " << count - 1 << ")\n";
            return 2;
        }
    }

    auto attach = [&services](engine::Engine& e) { services.Attach(e); };
    // Declared after services and player, so it is destroyed before them and the frame hook
    // outlives the engine it was added to.
    GameSession game;
    if (replay) {
        game = StartReplaySession(*replay, player, options.assetFolder, scenePath, attach);
    } else {
        SessionOptions session;
        session.assetFolder = options.assetFolder;
        session.scenePath = options.scene;
        session.screenWidth = options.screenWidth;
        session.screenHeight = options.screenHeight;
        session.seed = options.seed;
        session.developmentMode = options.dev;
        session.dataFolder = options.prefsDir;
        game = StartGameSession(session, attach);
    }
    if (!game.errors.empty()) {
        for (const std::string& e : game.errors) err << e << '\n';
        return 1;
    }
    engine::Engine& e = *game.engine;

    RunTally tally;
    const std::vector<ReplayFrame>& given = player.Frames();
    for (int frame = 0; frame < count; ++frame) {
        auto index = static_cast<size_t>(frame);
        if (index < given.size()) player.BeforeStep(e, index);
        for (const auto& [at, path] : options.screenshots)
            if (at == frame) e.CaptureScreenshot(path);
        // With 3 given frames and a count of 5, frames 0 to 2 use their own times, while 3 and 4
        // get options.dt and no input.
        e.step(index < given.size() ? given[index].dt : options.dt);
        if (index < given.size()) player.AfterStep(index);
        tally.AfterFrame();
    }
    std::string result = RunResult(e, tally, count).dump();
    out << result << '\n';
    for (const std::string& path : services.failedCaptures)
        err << "screenshot \"" << path << "\" could not be written\n";
    // The scene is the same (its hash): a different ending means the game's own code changed.
    if (replay && result != replay->result.dump()) {
        err << options.replayFile << ": the run ended otherwise than it was recorded ("
            << replay->result.dump() << "): this build of the game plays it differently\n";
        return 3;
    }
    // The scores above are only as good as the store that keeps them.
    if (!options.prefsDir.empty() && !replay && !e.prefs().Save()) {
        err << "preferences could not be saved in \"" << options.prefsDir
            << "\": the scores of this run were not kept\n";
        return 3;
    }
    // Failed captures give way to the exit codes of 3 above, though their messages are already
    // printed.
    return services.failedCaptures.empty() ? 0 : 1;
}
