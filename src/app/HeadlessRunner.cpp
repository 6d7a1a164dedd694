#include "app/HeadlessRunner.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/GameSession.h"
#include "app/HeadlessServices.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/PreferenceStore.h"
#include "run/Constants.h"
#include "run/GameController.h"

namespace {
// Long recorded sessions are allowed; each event is a few dozen bytes.
const engine::InputLimits kInputLimits{16 * 1024 * 1024, 8};
}  // namespace

bool ParsePointerScript(const std::string& text, std::vector<ScriptedPointerEvent>& out,
                        std::string& error) {
    engine::JsonReading reading = engine::ReadJsonText(text, "input", kInputLimits);
    if (!reading.ok()) {
        error = reading.error;
        return false;
    }
    const nlohmann::json& doc = reading.value;
    if (!doc.is_array()) {
        error = "the input file must be a JSON array of pointer events";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const auto& e = doc[i];
        std::string where = "input event " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("frame") || !e.contains("type")) {
            error = where + "needs \"frame\" and \"type\"";
            return false;
        }
        if (!e["frame"].is_number_integer() || e["frame"].get<long long>() < 0) {
            error = where + "\"frame\" must be a whole number >= 0";
            return false;
        }
        ScriptedPointerEvent s;
        s.frame = static_cast<int>(std::min<long long>(e["frame"].get<long long>(), 1 << 30));
        std::string type = e["type"].is_string() ? e["type"].get<std::string>() : "";
        if (type == "down")
            s.event.type = engine::PointerEventType::Down;
        else if (type == "move")
            s.event.type = engine::PointerEventType::Move;
        else if (type == "up")
            s.event.type = engine::PointerEventType::Up;
        else if (type == "cancel")
            s.event.type = engine::PointerEventType::Cancel;
        else {
            error = where + "\"type\" must be \"down\", \"move\", \"up\" or \"cancel\"";
            return false;
        }
        for (const char* key : {"x", "y"}) {
            if (e.contains(key) && !(e[key].is_number() && std::isfinite(e[key].get<double>()))) {
                error = where + "\"" + key + "\" must be a number";
                return false;
            }
        }
        s.event.x = e.value("x", 0.0f);
        s.event.y = e.value("y", 0.0f);
        if (e.contains("id") && !e["id"].is_number_integer()) {
            error = where + "\"id\" must be a whole number";
            return false;
        }
        s.event.id = e.value("id", 0);
        out.push_back(s);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

int RunHeadless(const RunOptions& options, std::ostream& out, std::ostream& err) {
    engine::Log::SetEcho(false);
    int listener = 0;
    if (options.log)
        listener = engine::Log::AddListener([&err](std::string_view line) { err << line << '\n'; });
    struct ListenerGuard {
        int id;
        ~ListenerGuard() {
            if (id) engine::Log::RemoveListener(id);
        }
    } guard{listener};

    std::vector<ScriptedPointerEvent> script;
    if (!options.inputFile.empty()) {
        std::string error;
        engine::TextReading file = engine::ReadTextFile(options.inputFile, kInputLimits.maxBytes);
        if (!file.ok()) {
            err << file.error << '\n';
            return 2;
        }
        if (!ParsePointerScript(file.text, script, error)) {
            err << options.inputFile << ": " << error << '\n';
            return 2;
        }
    }

    for (const auto& [at, path] : options.screenshots) {
        if (at >= options.frames) {
            err << "--screenshot " << at << ":" << path << ": the run has only " << options.frames
                << " frames (0 to " << options.frames - 1 << ")\n";
            return 2;
        }
    }

    HeadlessServices services;
    SessionOptions session;
    session.assetFolder = options.assetFolder;
    session.scenePath = options.scene;
    session.screenWidth = options.screenWidth;
    session.screenHeight = options.screenHeight;
    session.seed = options.seed;
    session.developmentMode = options.dev;
    session.dataFolder = options.prefsDir;
    GameSession game =
        StartGameSession(session, [&services](engine::Engine& e) { services.Attach(e); });
    if (!game.errors.empty()) {
        for (const std::string& e : game.errors) err << e << '\n';
        return 1;
    }
    engine::Engine& e = *game.engine;

    int deaths = 0;
    GAMESTATE last = GAMESTATE::START;
    size_t next = 0;
    for (int frame = 0; frame < options.frames; ++frame) {
        for (; next < script.size() && script[next].frame <= frame; ++next)
            e.QueuePointerEvent(script[next].event);
        for (const auto& [at, path] : options.screenshots)
            if (at == frame) e.CaptureScreenshot(path);
        e.step(options.dt);
        if (GameController::Instance) {
            GAMESTATE now = GameController::Instance->GameState();
            if (now == GAMESTATE::OVER && last != GAMESTATE::OVER) ++deaths;
            last = now;
        }
    }

    nlohmann::ordered_json result;
    GameController* gc = GameController::Instance.Get();
    result["state"] = gc ? std::string(GameStateName(gc->GameState())) : "NONE";
    result["distance"] = gc ? gc->MovedDistance() : 0.0f;
    result["score"] = gc ? gc->RoundedDistance() : 0.0f;
    result["level"] = gc ? gc->m_level : 1;
    result["speed"] = gc ? gc->SpeedRunDown : 0.0f;
    result["lastScore"] = e.prefs().GetFloat(Constants::LAST_SCORE, 0);
    result["bestScore"] = e.prefs().GetFloat(Constants::BEST_SCORE, 0);
    result["deaths"] = deaths;
    result["frames"] = options.frames;
    out << result.dump() << '\n';
    for (const std::string& path : services.failedCaptures)
        err << "screenshot \"" << path << "\" could not be written\n";
    // The scores above are only as good as the store that keeps them.
    if (!options.prefsDir.empty() && !e.prefs().Save()) {
        err << "preferences could not be saved in \"" << options.prefsDir
            << "\": the scores of this run were not kept\n";
        return 3;
    }
    return services.failedCaptures.empty() ? 0 : 1;
}
