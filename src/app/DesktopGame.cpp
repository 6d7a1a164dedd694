#include "app/DesktopGame.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/desktop/DesktopServices.h"
#include "app/desktop/GameWindow.h"
#include "app/desktop/WindowHook.h"
#include "app/replay/ReplayRecorder.h"
#include "backends/audio/AudioHook.h"
#include "backends/gles2/GlRenderer.h"
#include "backends/houseads/HouseAdSettings.h"
#include "backends/sdl/FramePacer.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlSystem.h"
#include "backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/media/AudioSystem.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UISystem.h"
#include "run/Constants.h"
#include "run/GameController.h"

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation, before main: the "process start" of the
// start-up figure.
const Clock::time_point kProcessStart = Clock::now();

constexpr size_t kMaxReportLines = 20000;

double MillisecondsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// The value below which the fraction q of samples lie (nearest rank); 0 for none.
double Quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    size_t rank = static_cast<size_t>(q * static_cast<double>(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(rank),
                     samples.end());
    return samples[rank];
}

// What the --report file tells about a session.
struct SessionReport {
    std::vector<double> cpuMs, playCpuMs;  // per frame: step (update + draw submission)
    double firstFrameMs = -1;
    int frames = 0;
    int runsBegun = 0, runsEnded = 0;
    float distance = 0, maxDistance = 0;
    GAMESTATE state = GAMESTATE::START;
    bool seenController = false;
    std::vector<std::string> log;

    void Frame(double cpu) {
        ++frames;
        cpuMs.push_back(cpu);
        GameController* gc = GameController::Instance.Get();
        if (!gc) return;
        GAMESTATE now = gc->GameState();
        if (seenController && state == GAMESTATE::START && now == GAMESTATE::PLAY) ++runsBegun;
        if (seenController && state != GAMESTATE::OVER && now == GAMESTATE::OVER) ++runsEnded;
        if (now == GAMESTATE::PLAY) playCpuMs.push_back(cpu);
        state = now;
        seenController = true;
        distance = gc->MovedDistance();
        maxDistance = std::max(maxDistance, distance);
    }

    bool Write(const std::string& path, engine::Engine& e, const std::string& audioDriver,
               std::ostream& err) const {
        nlohmann::ordered_json r;
        r["frames"] = frames;
        r["cpuMsMedian"] = Quantile(cpuMs, 0.5);
        r["cpuMsP95"] = Quantile(cpuMs, 0.95);
        r["playFrames"] = playCpuMs.size();
        r["playCpuMsMedian"] = Quantile(playCpuMs, 0.5);
        r["playCpuMsP95"] = Quantile(playCpuMs, 0.95);
        r["firstFrameMs"] = firstFrameMs;
        r["runsBegun"] = runsBegun;
        r["runsEnded"] = runsEnded;
        r["state"] = seenController ? std::string(GameStateName(state)) : "NONE";
        r["distance"] = distance;
        r["maxDistance"] = maxDistance;
        r["lastScore"] = e.prefs().GetFloat(Constants::LAST_SCORE, 0);
        r["bestScore"] = e.prefs().GetFloat(Constants::BEST_SCORE, 0);
        r["dataFolder"] = e.persistentDataPath();
        r["audioDriver"] = audioDriver;
        r["log"] = log;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << r.dump(2) << '\n';
        if (!out) {
            err << "fingerfall: cannot write the report to \"" << path << "\"\n";
            return false;
        }
        return true;
    }
};

// The frame time the engine sees. The pacer keeps frames on a fixed grid, so
// what it measures beyond the period is clock noise; passing the period itself
// keeps a wait of one frame time (WaitSeconds(deltaTime)) at one frame instead
// of two whenever the next frame measures a hair shorter. Stalls pass as measured.
float FrameTime(double measured, double framesPerSecond) {
    double period = 1.0 / framesPerSecond;
    return static_cast<float>(std::abs(measured - period) <= 0.1 * period ? period : measured);
}

// The per-user data folder without its trailing separator; empty when there is none.
std::string DesktopDataFolder() {
    std::string folder = backends::sdl::DataFolder("Fingerfall", "Fingerfall");
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    return folder;
}

}  // namespace

int RunDesktopGame(const RunOptions& options, std::ostream& err) {
    SessionReport report;
    engine::Log::SetEcho(false);
    engine::LogListener listener([&](std::string_view line) {
        if (options.log) err << line << '\n';
        if (!options.report.empty() && report.log.size() < kMaxReportLines)
            report.log.emplace_back(line);
    });

    std::optional<GameWindow> opened =
        OpenGameWindow("Fingerfall", backends::sdl::SdlWindow::kDefaultWidth,
                       backends::sdl::SdlWindow::kDefaultHeight, err);
    if (!opened) return 1;
    auto& window = opened->window;
    auto& renderer = opened->renderer;

    std::string dataFolder = DesktopDataFolder();
    // Declared before the services so that it outlives them: their pending ad results call into it.
    ReplayRecorder replays(dataFolder.empty() ? "" : dataFolder + "/replays");
    DesktopServices services(
        backends::houseads::LoadHouseAdSettings(options.assetFolder + "/settings/houseads.json"));
    SessionOptions session;
    session.assetFolder = options.assetFolder;
    session.scenePath = options.scene;
    session.screenWidth = window->Width();
    session.screenHeight = window->Height();
    // Every session plays a new obstacle sequence (headless runs are the reproducible ones).
    session.seed = std::random_device{}();
    session.developmentMode = options.dev;
    session.dataFolder = dataFolder;
    if (session.dataFolder.empty())
        engine::Log::Write("No data folder: scores are kept for this session only");
    GameSession game = StartGameSession(session, [&](engine::Engine& e) {
        services.Attach(e);
        replays.Attach(e, session);
    });
    if (!game.errors.empty()) {
        for (const std::string& problem : game.errors) err << problem << '\n';
        replays.Detach();
        services.Detach();
        return 1;
    }
    engine::Engine& e = *game.engine;
    e.prefs().SetFailureListener(
        [&services] { services.Messages().Show("Scores cannot be saved on this device"); });
    backends::houseads::HouseAdService& ads = *services.Ads();
    backends::sdl::SdlInput input(window->Handle());
    backends::sdl::SdlAudio audio;
    backends::audio::AudioHook sound(audio, [&ads] { return ads.MutesSound(); });
    WindowHook screen(*renderer, e.textures());
    e.AddFrameHook(sound);
    e.AddFrameHook(screen);

    auto frameRate = [&e] { return e.time().targetFrameRate > 0 ? e.time().targetFrameRate : 60; };
    backends::sdl::FramePacer pacer(frameRate());
    for (;;) {
        if (pacer.FrameRate() != frameRate()) pacer.SetFrameRate(frameRate());
        double dt = pacer.Wait();
        const backends::sdl::InputFrame& in = input.Poll();
        if (in.quit) break;
        if (in.pause) {
            engine::Log::Write(*in.pause ? "Desktop: paused" : "Desktop: resumed");
            e.QueuePause(*in.pause);
        }
        if (in.resized) e.SetScreenSize(in.width, in.height);
        for (const engine::PointerEvent& p : in.pointers) e.QueuePointerEvent(p);

        Clock::time_point work = Clock::now();
        e.step(FrameTime(dt, pacer.FrameRate()));
        double cpu = MillisecondsSince(work);
        window->Swap();

        if (report.firstFrameMs < 0) report.firstFrameMs = MillisecondsSince(kProcessStart);
        report.Frame(cpu);
        if (options.quitAfterFrames > 0 && report.frames >= options.quitAfterFrames) break;
    }

    e.RemoveFrameHook(screen);
    e.RemoveFrameHook(sound);
    // A change made while saves were backing off still gets its chance.
    if (!e.prefs().Save()) err << "fingerfall: preferences could not be saved\n";
    bool written = options.report.empty() || report.Write(options.report, e, audio.Driver(), err);
    // Nothing may post to the engine once it is gone.
    replays.Detach();
    services.Detach();
    game.engine.reset();
    return written ? 0 : 1;
}
