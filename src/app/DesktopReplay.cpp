/*
 * Plays a recorded run in a window and checks that it ends as recorded. The replay is decoded and
 * its scene found before the window opens, since the window takes its size from the recording.
 * Frames before the lead-in are stepped at full speed, unseen and unheard; from there on, picture
 * and sound are attached and each step waits for its recorded time. The exit code is 0 for a match
 * or an early stop, 1 if the window or session fails, 2 for an unusable replay and 3 for a
 * different ending.
 */
#include "app/DesktopReplay.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "app/CommandLog.h"
#include "app/HeadlessServices.h"
#include "app/RunResult.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/WindowHook.h"
#include "app/replay/ReplayPlayer.h"
#include "backends/audio/AudioHook.h"
#include "backends/gles2/GlRenderer.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

// Frames shown before the recorded run begins.
constexpr int kLeadInFrames = 60;

}  // namespace

int RunDesktopReplay(const RunOptions& options, std::ostream& out, std::ostream& err) {
    CommandLog log(options.log, err);

    const std::string& file = options.replayFile;
    std::string error, scenePath;
    Replay replay;
    engine::TextReading text = engine::ReadTextFile(file, kReplayLimits.maxBytes);
    if (!text.ok()) {
        err << "fingerfall: cannot read replay file " << text.error << '\n';
        return 2;
    }
    if (!DecodeReplay(text.text, replay, error) ||
        !FindReplayScene(replay, options.assetFolder, options.scene, scenePath, error)) {
        err << "fingerfall: " << file << ": " << error << '\n';
        return 2;
    }

    std::optional<GameWindow> opened =
        OpenGameWindow("Fingerfall replay", replay.screenWidth, replay.screenHeight, err);
    if (!opened) return 1;
    auto& window = opened->window;
    auto& renderer = opened->renderer;

    // The services of a headless run: a replay shows what happened, it shares,
    // opens and vibrates nothing.
    HeadlessServices services;
    // The frames move into the player and are read back through player.Frames(); the other fields
    // of replay are still needed below.
    ReplayPlayer player(std::move(replay.frames));
    GameSession game = StartReplaySession(replay, player, options.assetFolder, scenePath,
                                          [&services](engine::Engine& e) { services.Attach(e); });
    if (!game.errors.empty()) {
        for (const std::string& problem : game.errors) err << problem << '\n';
        return 1;
    }
    engine::Engine& e = *game.engine;
    backends::sdl::SdlInput input(window->Handle());
    backends::sdl::SdlAudio audio;
    backends::audio::AudioHook sound(audio, {});
    WindowHook screen(*renderer, e.textures());

    const std::vector<ReplayFrame>& frames = player.Frames();
    // A run starting at frame 200 is shown from frame 140, one starting at frame 30 from frame 0.
    size_t shownFrom = static_cast<size_t>(std::max(replay.runFrom - kLeadInFrames, 0));
    RunTally tally;
    Clock::time_point due;
    size_t played = 0;
    for (; played < frames.size(); ++played) {
        // Skipped frames are stepped as well, because the state of the game at the start of the
        // run depends on them.
        size_t i = played;
        if (i == shownFrom) {
            e.AddFrameHook(sound);
            e.AddFrameHook(screen);
            // The clock starts only here, so the time spent on skipped frames is not counted as
            // delay.
            due = Clock::now();
        }
        if (i >= shownFrom) {
            // Adding to the previous due time, not to the present, keeps a late wake-up from
            // delaying all later frames.
            due += std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(frames[i].dt));
            std::this_thread::sleep_until(due);
            if (input.Poll().quit) break;
        }
        player.BeforeStep(e, i);
        e.step(frames[i].dt);
        player.AfterStep(i);
        tally.AfterFrame();
        if (i >= shownFrom) window->Swap();
        if (options.quitAfterFrames > 0 && static_cast<int>(i + 1) >= options.quitAfterFrames) {
            // The break skips the loop's increment, so this frame is counted by hand. If it was
            // the last one, the result is still compared.
            ++played;
            break;
        }
    }
    bool same = true;
    // Only a complete run can be compared; after an early stop, same stays true.
    if (played == frames.size()) {
        std::string result = RunResult(e, tally, static_cast<int>(frames.size())).dump();
        out << result << '\n';
        // Both results are compared as JSON text, so any difference in the dump counts as a
        // mismatch.
        same = result == replay.result.dump();
        if (!same)
            err << "fingerfall: " << file << ": the run ended otherwise than it was recorded ("
                << replay.result.dump() << "): this build of the game plays it differently\n";
        // The last picture stays until the window is closed.
        while (options.quitAfterFrames == 0 && !input.Poll().quit) {
            // Nothing is stepped any more, so a short sleep between polls keeps the loop from
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            window->Swap();
        }
    }
    e.RemoveFrameHook(screen);
    e.RemoveFrameHook(sound);
    return same ? 0 : 3;
}
