/*
 * Drives one game session a frame at a time and keeps a log of what the run went through. Pointer
 * events are queued for the coming step and recorded with its number; each step then compares the
 * game state before and after to find exits, levels and newly shown groups. The group that ended a
 * run comes from the game's log through a listener. Callers must find errors() empty before they
 * use the engine, and normally start with BeginRun.
 */
#include "app/simulate/SimulatedGame.h"

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Camera.h"
#include "engine/ui/RectTransform.h"
#include "input/PlayerControl.h"
#include "run/GameController.h"

namespace {

constexpr std::string_view kHitLine = "Finger hit ";

// Looked up anew at each use and possibly null, in which case the readers below answer with a
// neutral value.
GameController* Controller() {
    return GameController::Instance.Get();
}

// "Group7" → 6; -1 for any other tag.
int GroupIndex(std::string_view tag) {
    if (!tag.starts_with("Group")) return -1;
    int n = 0;
    for (char c : tag.substr(5)) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    // Rejects "Group" without digits, which leaves n at 0, and numbers above 10, so the result can
    // index the ten counters directly.
    return n >= 1 && n <= 10 ? n - 1 : -1;
}

}  // namespace

SimulatedGame::SimulatedGame(const GameSetup& setup)
    : setup_(setup),
      // The piece that hits names its group in the log.
      killerLog_([this](std::string_view line) {
          if (!line.starts_with(kHitLine)) return;
          // Searches from the end, so an " of " earlier in the line does not cut the tag short.
          size_t of = line.rfind(" of ");
          if (of != std::string_view::npos) pendingKiller_ = std::string(line.substr(of + 4));
      }) {
    engine::Log::SetEcho(false);
    SessionOptions session;
    session.assetFolder = setup.assetFolder;
    session.scenePath = setup.scenePath;
    session.screenWidth = setup.screenWidth;
    session.screenHeight = setup.screenHeight;
    session.seed = setup.seed;
    session_ = StartGameSession(session, [this](engine::Engine& e) { services_.Attach(e); });
    if (!session_.errors.empty()) return;
    // Saved before MakeFingerUntouchable can clear it, so fingerLayerMask() keeps giving the
    // scene's own value.
    if (PlayerControl::Instance) fingerMask_ = PlayerControl::Instance->LayerMask.value;
}

void SimulatedGame::Queue(engine::PointerEventType type, engine::Vec2 screen) {
    ScriptedPointerEvent s;
    // The counter moves on at the end of Step, so here it is already the number of the step that
    // will deliver the event.
    s.frame = frame_;
    s.event.type = type;
    s.event.x = screen.x;
    s.event.y = screen.y;
    recorded_.push_back(s);
    engine().QueuePointerEvent(s.event);
}

void SimulatedGame::Step(const std::string& capturePath) {
    // The state must be read before the engine moves on, since Observe needs both ends of the
    // frame. The counter goes up last, so that Observe still logs the number of this step.
    GAMESTATE before = state();
    if (!capturePath.empty()) engine().CaptureScreenshot(capturePath);
    engine().step(setup_.dt);
    Observe(before);
    ++frame_;
}

void SimulatedGame::Observe(GAMESTATE before) {
    GameController* gc = Controller();
    if (!gc) return;
    GAMESTATE now = gc->GameState();
    bool playing = now == GAMESTATE::PLAY;
    // Entering PLAY in step 5 and leaving it in step 8 counts four frames, 5 to 8.
    if (playing || before == GAMESTATE::PLAY) ++log_.playFrames;
    // After a continue the run can leave PLAY again; the later exit then overwrites frame and
    // killer.
    if (before == GAMESTATE::PLAY && !playing) {
        log_.lastExitFrame = frame_;
        log_.killer = pendingKiller_;
    }
    // Cleared every frame, so a hit is blamed just when the run leaves PLAY in the same step.
    pendingKiller_.clear();
    // A jump over a level fills both entries: from 1 to 3 sets levels 2 and 3 to the same play
    // frame. Starting above the highest level so far keeps a later drop from overwriting them.
    for (int level = log_.levelReached + 1; level <= gc->m_level && level <= 4; ++level)
        log_.levelFrame[size_t(level - 2)] = log_.playFrames;
    log_.levelReached = std::max(log_.levelReached, gc->m_level);
    auto& slots = gc->EnemiesArray();  // filled before the controller's first frame
    groupShown_.resize(slots.size(), false);
    for (size_t s = 0; s < slots.size(); ++s) {
        bool shown = slots[s] && slots[s]->activeInHierarchy();
        // Counts the change from hidden to shown, not each visible frame. Visibility is also
        // tracked outside PLAY, so a group already on screen when play begins is not counted.
        if (shown && !groupShown_[s] && playing) {
            int g = GroupIndex(slots[s]->tag);
            if (g >= 0) ++log_.appearances[size_t(g)];
        }
        groupShown_[s] = shown;
    }
}

GAMESTATE SimulatedGame::state() const {
    GameController* gc = Controller();
    return gc ? gc->GameState() : GAMESTATE::START;
}

float SimulatedGame::distance() const {
    GameController* gc = Controller();
    return gc ? gc->MovedDistance() : 0.0f;
}

float SimulatedGame::scrollSpeed() const {
    GameController* gc = Controller();
    return gc ? gc->SpeedRunDown : 0.0f;
}

std::optional<engine::Vec2> SimulatedGame::WidgetCentre(const char* path) {
    engine::GameObject* go = engine().scene().FindByPath(path);
    auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    engine::Rect r = rect->WorldRect();
    return engine::Vec2{r.x + r.width / 2, r.y + r.height / 2};
}

bool SimulatedGame::BeginRun(engine::Vec2 screen, std::string& why) {
    using engine::PointerEventType;
    Step();
    std::optional<engine::Vec2> play = WidgetCentre("Canvas/StartButton");
    engine::GameObject* input = engine().scene().FindByPath("Canvas/InputArea");
    if (!play || !input) {
        why = "the scene has no Canvas/StartButton or Canvas/InputArea";
        return false;
    }
    // Press and release go into separate steps, so the button sees them in different frames.
    Queue(PointerEventType::Down, *play);
    Step();
    Queue(PointerEventType::Up, *play);
    Step();
    // Waits up to 120 steps, 2 s at the default step length. Running out is not reported here; the
    // press still goes ahead and the PLAY test decides.
    for (int wait = 0; !input->activeInHierarchy() && wait < 120; ++wait) Step();
    Queue(PointerEventType::Down, screen);
    Step();
    if (state() != GAMESTATE::PLAY) {
        why = "a press at (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) +
              ") does not begin the run";
        return false;
    }
    // The finger is still down at this point; moving or lifting it is up to the caller.
    return true;
}

engine::Vec2 SimulatedGame::ToScreen(engine::Vec2 world) {
    engine::Camera* camera = engine::Camera::Main(engine().scene());
    engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
}

engine::Vec2 SimulatedGame::ToWorld(engine::Vec2 screen) {
    engine::Camera* camera = engine::Camera::Main(engine().scene());
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
}

float SimulatedGame::PixelsPerUnit() {
    return engine::Camera::Main(engine().scene())->PixelsPerUnit();
}

engine::Rect SimulatedGame::PictureInWorld() {
    engine::Rect px = engine::Camera::Main(engine().scene())->PixelRect();
    // Screen y grows downwards and world y upwards, so the picture's lower edge is px.y +
    // px.height, and the rectangle starts at its bottom left with positive sizes.
    engine::Vec2 a = ToWorld({px.x, px.y + px.height});  // bottom left
    engine::Vec2 b = ToWorld({px.x + px.width, px.y});   // top right
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void SimulatedGame::MakeFingerUntouchable() {
    // An empty mask leaves no layer on which the finger can be hit.
    if (PlayerControl::Instance) PlayerControl::Instance->LayerMask.value = 0;
}
