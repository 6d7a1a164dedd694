/*
 * Tests the vibration, music and effects buttons together with the static switches they flip, the
 * icons and texts they show and the values they store. A click changes the switch, the store and
 * that button's own widgets; a button created later takes its look from the stored state. The last
 * test runs two engines over one preference file to imitate a restart. The switches outlive an
 * engine, so tests reset them by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/store/FilePreferenceStore.h"
#include "run/GameController.h"
#include "run/GeneralSettings.h"
#include "settings/Sound.h"
#include "settings/VibrateButtonBehaviour.h"

namespace {

constexpr float kDt = 1.0f / 60;

engine::SpriteRef MakeSprite(const char* name) {
    return std::make_shared<const engine::Sprite>(engine::Sprite{name, {}});
}

// What a new process starts with.
void ResetSwitchesAsAtLaunch() {
    // Statics keep their values from one test to the next within a process, so a click in one test
    // would otherwise change the starting point of another.
    GeneralSettings::IsSoundOn = true;
    GeneralSettings::IsSFXOn = true;
    GeneralSettings::IsVibrationOn = true;
}

// The buttons of the settings menu, built the way the scene builds them:
// fields filled while the objects are inactive, then woken.
struct Buttons {
    // The tests compare an image's sprite with these two handles, so the buttons must be given
    // these and not new sprites of the same name.
    engine::SpriteRef on = MakeSprite("on"), off = MakeSprite("off");
    engine::Image* vibrationImage = nullptr;
    VibrateButtonBehaviour* vibration = nullptr;

    VibrateButtonBehaviour* AddVibration(engine::Scene& scene) {
        engine::GameObject* go = scene.CreateGameObject("Vibration");
        go->SetActive(false);
        vibrationImage = go->AddComponent<engine::Image>();
        vibration = go->AddComponent<VibrateButtonBehaviour>();
        vibration->SpriteRenderer = vibrationImage;
        vibration->VibrationOnSprite = on;
        vibration->VibrationOffSprite = off;
        // Waking the object is when the button reads its switch and picks a sprite, so the fields
        // above must be filled before this. The tests check the result without stepping a frame.
        go->SetActive(true);
        return vibration;
    }

    // Without widgets the image and text fields stay unset, which is the case of a button that
    // shows nothing. Unlike the vibration button, the object is active throughout, and the tests
    // step a frame before they rely on its first look.
    Sound* AddSound(engine::Scene& scene, bool isSFX, bool withWidgets = true) {
        engine::GameObject* go = scene.CreateGameObject(isSFX ? "Effects" : "Music");
        auto* sound = go->AddComponent<Sound>();
        sound->IsSFX = isSFX;
        if (withWidgets) {
            sound->SpriteRenderer = go->AddComponent<engine::Image>();
            sound->Text = go->AddComponent<engine::Text>();
        }
        sound->SoundOnSprite = on;
        sound->SoundOffSprite = off;
        sound->SoundOnText = "ON";
        sound->SoundOffText = "OFF";
        return sound;
    }
};

struct SoundTogglesTest : ::testing::Test {
    engine::Engine engine;
    Buttons buttons;

    void SetUp() override {
        ResetSwitchesAsAtLaunch();
        // Sound buttons pass their clicks on to this controller, so it has to be in the scene
        // before a test clicks one.
        engine.scene().CreateGameObject("GameController")->AddComponent<GameController>();
    }
    // Leaves the switches on for whichever test runs next in this process.
    void TearDown() override { ResetSwitchesAsAtLaunch(); }
};

// Looking at the buttons must not store defaults: all three keys are still missing after two
// frames, although everything shows as on.
TEST_F(SoundTogglesTest, FreshInstallShowsEverythingOnAndStoresNothing) {
    buttons.AddVibration(engine.scene());
    Sound* music = buttons.AddSound(engine.scene(), false);
    Sound* effects = buttons.AddSound(engine.scene(), true);
    engine.step(kDt);
    engine.step(kDt);
    EXPECT_TRUE(GeneralSettings::IsVibrationOn);
    EXPECT_EQ(buttons.vibrationImage->sprite, buttons.on);
    EXPECT_FALSE(engine.prefs().HasKey("IsVibrationOn"));
    EXPECT_FALSE(engine.prefs().HasKey(Sound::kMusicKey));
    EXPECT_FALSE(engine.prefs().HasKey(Sound::kEffectsKey));
    for (Sound* s : {music, effects}) {
        EXPECT_EQ(s->SpriteRenderer->sprite, buttons.on);
        EXPECT_EQ(s->Text->text, "ON");
    }
}

TEST_F(SoundTogglesTest, VibrationClicksStoreOneAndZero) {
    buttons.AddVibration(engine.scene());
    buttons.vibration->OnClick();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(engine.prefs().GetInt("IsVibrationOn", -1), 0);
    EXPECT_FALSE(GeneralSettings::IsVibrationOn);
    EXPECT_EQ(buttons.vibrationImage->sprite, buttons.off);
    buttons.vibration->OnClick();
    EXPECT_EQ(engine.prefs().GetInt("IsVibrationOn", -1), 1);
    EXPECT_TRUE(GeneralSettings::IsVibrationOn);
    EXPECT_EQ(buttons.vibrationImage->sprite, buttons.on);
}

TEST_F(SoundTogglesTest, AStoredVibrationSwitchReadsNonZeroAsOn) {
    // 5 and -1 are not values a click stores, but they read as on all the same; 0 alone reads as
    // off.
    for (auto [stored, on] : {std::pair{5, true}, {1, true}, {-1, true}, {0, false}}) {
        engine.prefs().SetInt("IsVibrationOn", stored);
        // Starts from the opposite value, so the check can pass only if the button really read the
        // store.
        GeneralSettings::IsVibrationOn = !on;
        // Adds another button on each pass; vibrationImage then points to the newest one.
        buttons.AddVibration(engine.scene());
        EXPECT_EQ(GeneralSettings::IsVibrationOn, on) << stored;
        EXPECT_EQ(buttons.vibrationImage->sprite, on ? buttons.on : buttons.off) << stored;
    }
}

TEST_F(SoundTogglesTest, ClicksFlipTheirSwitchThroughTheRunControllerAndRefreshOnlyThemselves) {
    Sound* music = buttons.AddSound(engine.scene(), false);
    Sound* otherMusic = buttons.AddSound(engine.scene(), false);
    Sound* effects = buttons.AddSound(engine.scene(), true);
    // The first frame gives the three buttons their initial texts, which the unchanged second
    // music button is compared with later.
    engine.step(kDt);

    music->OnClick();
    EXPECT_FALSE(GeneralSettings::IsSoundOn);
    EXPECT_TRUE(GeneralSettings::IsSFXOn);
    EXPECT_EQ(music->SpriteRenderer->sprite, buttons.off);
    EXPECT_EQ(music->Text->text, "OFF");
    EXPECT_EQ(otherMusic->Text->text, "ON");  // does not follow changes made elsewhere

    effects->OnSFXClick();
    EXPECT_FALSE(GeneralSettings::IsSFXOn);
    EXPECT_EQ(effects->Text->text, "OFF");
    effects->OnSFXClick();
    EXPECT_TRUE(GeneralSettings::IsSFXOn);
    EXPECT_EQ(effects->SpriteRenderer->sprite, buttons.on);
    // Two clicks on the effects button leave the music switch as the music button set it.
    EXPECT_FALSE(GeneralSettings::IsSoundOn);
}

TEST_F(SoundTogglesTest, HiddenVibrationButtonsStayHiddenWhenTheirPanelUnfolds) {
    engine::GameObject* panel = engine.scene().CreateGameObject("Panel");
    buttons.AddVibration(engine.scene())->transform().SetParent(&panel->transform());
    Sound* music = buttons.AddSound(engine.scene(), false);
    music->transform().SetParent(&panel->transform());
    // Now the vibration button is inactive only through its parent, so HideAll has to find objects
    // in a folded panel as well.
    panel->SetActive(false);  // folded, as at launch

    VibrateButtonBehaviour::HideAll(engine.scene());
    // Unfolding activates the panel, but a child that was switched off itself stays off. The music
    // button below proves that the panel did unfold.
    panel->SetActive(true);
    engine.step(kDt);
    EXPECT_FALSE(buttons.vibration->gameObject().activeInHierarchy());
    EXPECT_TRUE(music->gameObject().activeInHierarchy());
}

TEST_F(SoundTogglesTest, AButtonWithoutWidgetsStillForwardsItsClicks) {
    Sound* bare = buttons.AddSound(engine.scene(), false, false);
    engine.step(kDt);
    bare->OnClick();
    EXPECT_FALSE(GeneralSettings::IsSoundOn);
    // The method called decides which switch flips, not the button's IsSFX: this music button
    // turns the effects off.
    bare->OnSFXClick();
    EXPECT_FALSE(GeneralSettings::IsSFXOn);
}

TEST(SoundTogglesRestartTest, EverySwitchComesBackAsThePlayerLeftIt) {
    engine::test::TempFolder folder;
    const std::string path = folder.File("prefs.json");
    ResetSwitchesAsAtLaunch();
    {
        // The first session. Its engine and store are destroyed at the end of the block, before a
        // second store opens the same file.
        engine::Engine engine;
        // The store is replaced before objects are created, so that nothing reads or writes the
        // default one.
        engine.SetPreferenceStore(std::make_unique<engine::FilePreferenceStore>(path));
        engine.scene().CreateGameObject("GameController")->AddComponent<GameController>();
        Buttons buttons;
        // Clicked before any frame has run: a click does not need the button's first frame.
        buttons.AddSound(engine.scene(), false)->OnClick();
        buttons.AddSound(engine.scene(), true)->OnSFXClick();
        buttons.AddVibration(engine.scene())->OnClick();
        engine.step(kDt);  // the store persists at the end of the frame
        ASSERT_FALSE(GeneralSettings::IsSoundOn);
        ASSERT_FALSE(GeneralSettings::IsSFXOn);
    }
    ResetSwitchesAsAtLaunch();  // a new process: the statics start over

    engine::Engine engine;
    // Reads the file the first session left behind; again this comes before the controller and
    // buttons that depend on it.
    engine.SetPreferenceStore(std::make_unique<engine::FilePreferenceStore>(path));
    engine.scene().CreateGameObject("GameController")->AddComponent<GameController>();
    Buttons buttons;
    Sound* music = buttons.AddSound(engine.scene(), false);
    Sound* effects = buttons.AddSound(engine.scene(), true);
    buttons.AddVibration(engine.scene());
    // The sound buttons show the restored state after this first frame.
    engine.step(kDt);
    EXPECT_FALSE(GeneralSettings::IsSoundOn);
    EXPECT_FALSE(GeneralSettings::IsSFXOn);
    EXPECT_EQ(music->SpriteRenderer->sprite, buttons.off);
    EXPECT_EQ(music->Text->text, "OFF");
    EXPECT_EQ(effects->Text->text, "OFF");
    // Restoring must not overwrite the stored choice with the launch default of on.
    EXPECT_EQ(engine.prefs().GetInt(Sound::kMusicKey, -1), 0);
    EXPECT_EQ(engine.prefs().GetInt(Sound::kEffectsKey, -1), 0);
    EXPECT_FALSE(GeneralSettings::IsVibrationOn);
    EXPECT_EQ(buttons.vibrationImage->sprite, buttons.off);

    // Switched back on, music and effects are stored as on.
    music->OnClick();
    // The effects button needs the effects method; OnClick would flip the music switch back off.
    effects->OnSFXClick();
    EXPECT_TRUE(GeneralSettings::IsSoundOn);
    EXPECT_TRUE(GeneralSettings::IsSFXOn);
    EXPECT_EQ(engine.prefs().GetInt(Sound::kMusicKey, -1), 1);
    EXPECT_EQ(engine.prefs().GetInt(Sound::kEffectsKey, -1), 1);
    // Removes the preference file and any companions beside it with these endings; a missing one
    // is no error.
    for (const char* suffix : {"", ".bak", ".tmp"}) std::filesystem::remove(path + suffix);
}

}  // namespace
