/*
 * Wires the game's components into an engine that advances on demand, so a test can drive a run
 * with touches and read the result from public fields. The constructor builds the objects, links
 * them and steps once, so a test begins after start-up; from there Press, Release and Cancel queue
 * an event and step, and Step alone lets time pass. State, log, preferences and the scripted ads
 * are then open to checks. Objects and components belong to the scene, so the raw pointers are
 * good only while the fixture lives.
 */
#pragma once
// A small game scene built in code, stepped by hand at 60 frames per second:
// a camera at 100 pixels per world unit (world origin at the screen centre),
// twenty obstacle groups (Reset + RunDown + one piece tagged "Enemy" on layer
// 8, three units right of the group's origin), the finger marker, the input
// area on a canvas, the play-screen widgets as plain objects, the continue
// panel, the controller, and a scripted advertising service with an optional
// AdManager.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "backends/headless/ScriptedAdvertisingService.h"
#include "components/Reset.h"
#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/AnimationClip.h"
#include "engine/media/AudioSource.h"
#include "engine/media/Camera.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "input/FingerController.h"
#include "input/PlayerControl.h"
#include "platform/Services.h"
#include "run/Constants.h"
#include "run/GameController.h"
#include "run/GeneralSettings.h"
#include "run/RunDown.h"
#include "run/TextForm.h"
#include "screens/SaveME.h"
#include "screens/UIManager.h"

struct GameOptions {
    // Distances at which a continue is offered; with none, a lifted finger ends the run.
    std::vector<int> saveMeIntervals;
    bool developmentMode = false;
    bool withAdManager = true;
    // A fixed seed repeats the same random draws each time a test is run.
    uint64_t seed = 7;
    // -1 matches no slot, so by default the groups keep the active state they were created with.
    int inactiveSlot = -1;  // this slot's group starts inactive (a broken scene)
};

class GameFixture {
  public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr int kEnemyLayer = 8;
    // Where the finger presses by default: world (0, -5), clear of the pieces.
    static constexpr engine::Vec2 kFingerScreen{540, 1460};
    // Start placement of group k stored in its Reset: (0.25 k, 40).
    static constexpr float kStartY = 40;

    explicit GameFixture(GameOptions options = {})
        : engine({kWidth, kHeight, options.seed, options.developmentMode, ".",
                  FF_SOURCE_DIR "/assets"}),
          ads(engine),
          services(platform::Services{.ads = &ads}) {
        // These flags are static and outlive a fixture, so a test that turned sound off would
        // otherwise affect the next one.
        GeneralSettings::IsSoundOn = GeneralSettings::IsSFXOn = true;
        engine::Scene& scene = engine.scene();

        engine::GameObject* cameraObject = scene.CreateGameObject("Main Camera");
        cameraObject->tag = "MainCamera";
        // Half the visible height in world units: 1920 / 200 = 9.6, so 1920 pixels show 19.2
        // units, 100 pixels each.
        cameraObject->AddComponent<engine::Camera>()->orthographicSize = kHeight / 200.0f;

        for (int slot = 0; slot < GameController::kSlotCount; ++slot) {
            // The slots form two sets of ten that share tags. Slot 13 gives n = 4: name Group4b,
            // tag Group4, x = 3.25.
            int n = slot % 10 + 1;
            engine::GameObject* group =
                scene.CreateGameObject("Group" + std::to_string(n) + (slot < 10 ? "a" : "b"));
            group->tag = "Group" + std::to_string(n);
            group->transform().SetPosition({0.25f * slot, kStartY, 0});
            auto* reset = group->AddComponent<Reset>();
            // A group has no parent, so its world and local positions are the same.
            reset->Position = reset->LocalPosition = {0.25f * slot, kStartY, 0};
            // Makes a reset also switch the group off, which tests use to recognise a reset.
            reset->IsDisableOnReset = true;
            group->AddComponent<RunDown>();
            engine::GameObject* piece = scene.CreateGameObject("Piece", &group->transform());
            piece->tag = "Enemy";
            piece->layer = kEnemyLayer;
            piece->transform().SetLocalPosition({3, 0, 0});
            piece->AddComponent<engine::BoxCollider2D>();
            // Done before the first Step, so start-up already finds the group inactive.
            if (slot == options.inactiveSlot) group->SetActive(false);
            groups[slot] = group;
        }

        engine::GameObject* marker = scene.CreateGameObject("Finger");
        player = marker->AddComponent<PlayerControl>();
        player->m_fingerEffect = marker->AddComponent<engine::ParticleSystem>();
        // The mask holds just the pieces' layer; colliders on other layers do not count as hits.
        player->LayerMask.value = engine::LayerMask::GetMask({kEnemyLayer});

        engine::GameObject* canvas = scene.CreateGameObject("Canvas");
        // Equal to the screen size, so one canvas unit is one pixel.
        canvas->AddComponent<engine::Canvas>()->referenceResolution = {kWidth, kHeight};
        inputArea = scene.CreateGameObject("InputArea", &canvas->transform());
        inputArea->AddComponent<engine::Image>()->color = engine::Color::Clear();
        finger = inputArea->AddComponent<FingerController>();

        finger2nd = scene.CreateGameObject("Finger2nd");
        effect = scene.CreateGameObject("MilestoneEffect");
        effect->SetActive(false);
        mouth = scene.CreateGameObject("Mouth");
        hurt = scene.CreateGameObject("Hurt");
        blood = scene.CreateGameObject("Blood");
        settings = scene.CreateGameObject("SettingsEntry");
        mouth->SetActive(false);
        hurt->SetActive(false);
        blood->SetActive(false);
        scoreText = scene.CreateGameObject("ScoreInGame")->AddComponent<engine::Text>();
        currentScoreText = scene.CreateGameObject("CurrentScore")->AddComponent<engine::Text>();
        bestScoreText = scene.CreateGameObject("BestScore")->AddComponent<engine::Text>();
        startButton = scene.CreateGameObject("StartButton")->AddComponent<engine::Button>();
        engine::GameObject* face = scene.CreateGameObject("Face");
        faceAnim = face->AddComponent<engine::Animation>();
        for (const char* clip : {"start_game_effect", "game_over_effect", "face_effect"})
            faceAnim->clips.push_back({clip, 10, engine::WrapMode::Once, {}});
        savePanel = scene.CreateGameObject("SaveMePanel");
        saveMe = savePanel->AddComponent<SaveME>();

        engine::GameObject* uiObject = scene.CreateGameObject("UIManager");
        ui = uiObject->AddComponent<UIManager>();
        ui->faceAnim = faceAnim;
        ui->mouth = mouth;
        ui->hurt = hurt;
        ui->blood = blood;
        ui->finger2nd = finger2nd;
        ui->scoreInGameText = scoreText;
        ui->currentScoreText = currentScoreText;
        ui->bestScoreText = bestScoreText;
        ui->SaveMe = savePanel;
        ui->StartButton = startButton;
        ui->FingerController = inputArea;
        ui->Settings = settings;

        engine::GameObject* controllerObject = scene.CreateGameObject("GameController");
        music = AddSound(*controllerObject, "Music", 60);
        deathSound = AddSound(*controllerObject, "DeathSound", 1);
        controller = controllerObject->AddComponent<GameController>();
        controller->effect = effect;
        controller->soundPlay = music;
        controller->soundDie = deathSound;
        // Set before the start-up Step below, like the other links, so Start finds them in place.
        controller->SaveMeIntervals = options.saveMeIntervals;

        if (options.withAdManager)
            adManager = scene.CreateGameObject("AdManager")->AddComponent<AdManager>();

        Step();  // start-up: every Start runs
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(kDt);
    }
    // Steps whole frames covering the given seconds.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }

    void Send(engine::PointerEventType type, engine::Vec2 at, int id) {
        // Queued events are handled in the step that follows, so a press or release also advances
        // the game by one frame.
        engine.QueuePointerEvent({type, id, at.x, at.y});
        Step();
    }
    void Press(engine::Vec2 at = kFingerScreen, int id = 0) {
        Send(engine::PointerEventType::Down, at, id);
    }
    // Lifts at the pointer's last known position, so the release itself does not move the finger.
    void Release(int id = 0) { Send(engine::PointerEventType::Up, LastPosition(id), id); }
    void Cancel(int id = 0) { Send(engine::PointerEventType::Cancel, LastPosition(id), id); }

    // Lifts the finger with the distance set to exactly this value.
    void ReleaseAt(float distance, int id = 0) {
        // Written before the event, so the frame that handles the release sees this distance.
        controller->m_movedDistance = distance;
        Release(id);
    }

    GAMESTATE State() const { return controller->GameState(); }
    // Puts the run in this state the legal way (through START and PLAY), with
    // none of the operations that would normally go with it.
    void SetState(GAMESTATE state) {
        controller->ChangeState(GAMESTATE::START);
        if (state == GAMESTATE::START) return;
        controller->ChangeState(GAMESTATE::PLAY);
        if (state != GAMESTATE::PLAY) controller->ChangeState(state);
    }
    engine::PreferenceStore& Prefs() { return engine.prefs(); }
    std::string ScoreText() const { return scoreText->text; }

    // Screen pixels of a world point under this camera.
    static engine::Vec2 ScreenOf(engine::Vec2 world) {
        // Screen y grows downwards and world y upwards, hence the minus: (3, -5) gives (840,
        // 1460). This holds for the camera as built here, not after a test changes its viewport or
        // size.
        return {kWidth / 2.0f + world.x * 100, kHeight / 2.0f - world.y * 100};
    }

    // These four are built in this order and destroyed in reverse: ads needs the engine, and
    // services holds a pointer to ads, so it is removed while ads still exists. The capture starts
    // before the scene is built, so start-up lines are in the log.
    engine::Engine engine;
    engine::LogCapture log;
    backends::ScriptedAdvertisingService ads;
    platform::ScopedServices services;

    // Indexed by slot: 0 to 9 are the a groups, 10 to 19 the b groups.
    std::array<engine::GameObject*, GameController::kSlotCount> groups{};
    GameController* controller = nullptr;
    PlayerControl* player = nullptr;
    FingerController* finger = nullptr;
    UIManager* ui = nullptr;
    SaveME* saveMe = nullptr;
    // Null when the options leave the manager out; check before use.
    AdManager* adManager = nullptr;
    engine::GameObject* inputArea = nullptr;
    engine::GameObject* finger2nd = nullptr;
    engine::GameObject* effect = nullptr;
    engine::GameObject* mouth = nullptr;
    engine::GameObject* hurt = nullptr;
    engine::GameObject* blood = nullptr;
    engine::GameObject* settings = nullptr;
    engine::GameObject* savePanel = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Text* currentScoreText = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::Button* startButton = nullptr;
    engine::Animation* faceAnim = nullptr;
    engine::AudioSource* music = nullptr;
    engine::AudioSource* deathSound = nullptr;

  private:
    engine::Vec2 LastPosition(int id) {
        const engine::PointerEventData* p = engine.ui().FindPointer(id);
        // An id the UI system does not know gives null; the default press point is used then.
        return p ? p->position : kFingerScreen;
    }

    static engine::AudioSource* AddSound(engine::GameObject& owner, const char* name, int seconds) {
        engine::GameObject* object = owner.scene().CreateGameObject(name, &owner.transform());
        auto* source = object->AddComponent<engine::AudioSource>();
        auto clip = std::make_shared<engine::AudioClip>();
        clip->name = name;
        clip->sampleRate = 100;
        // Silence whose sample count matches the length: 60 s at a rate of 100 makes 6000 samples.
        // The low rate keeps the buffer small.
        clip->samples.assign(static_cast<size_t>(seconds) * 100, 0.0f);
        source->clip = clip;
        return source;
    }
};
