/*
 * Gives a service test a world of its own: construction makes a scratch folder, starts an engine
 * that keeps its data there, installs the recording services and points the settings at a file
 * written into that folder. A test then moves time in fixed frames and reads what the recorders
 * collected. The settings path is set through a static call and would outlast the fixture, so the
 * destructor points it back at the project's own file.
 */
#pragma once
// A fresh engine with recording device services and a settings file of known
// values, in a scratch data folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "UniqueName.h"
#include "backends/headless/RecordingLinkOpener.h"
#include "backends/headless/RecordingShareService.h"
#include "backends/headless/ScriptedWebRequest.h"
#include "engine/Engine.h"
#include "platform/Services.h"
#include "services/ServiceSettings.h"

namespace services_test {

// A scratch folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        // current_test_info() is null outside a running test, so the folder can only be made while
        // a test is being constructed or run.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                test::UniqueName(std::string("ff_services_") + info->test_suite_name() + "_" +
                                 info->name());
        // Clears what an earlier run may have left under the same name; a missing folder is no
        // error here.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path() const { return path_.string(); }
    // Writes text into a file of this folder; returns its path.
    std::string Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the path is returned. An existing file is replaced.
        std::ofstream(path_ / name, std::ios::binary) << text;
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Settings of the fixture's engine; probeUrl and probeDelay are chosen per test.
inline std::string SettingsJson(const std::string& probeUrl = "https://probe.test/",
                                float probeDelay = 60) {
    // probeUrl is pasted in without escaping, so it must hold no quotes or backslashes. The delay
    // is written in fixed notation: 60 becomes 60.000000.
    return R"({"storeId": "com.test.game",
               "storeWebPage": "https://store.test/web/game",
               "privacyPolicyUrl": "https://policy.test/privacy",
               "pageId": "https://app.social.test/page/42",
               "pageLink": "https://social.test/game",
               "shareBody": "https://store.test/game",
               "probeUrl": ")" +
           probeUrl + R"(", "probeDelay": )" + std::to_string(probeDelay) + "}";
}

class ServicesFixture : public ::testing::Test {
  protected:
    // Eight frames make exactly one second.
    static constexpr float kDt = 0.125f;  // exact in binary: waits end on known frames

    explicit ServicesFixture(bool developmentMode = false)
        : engine({.screenWidth = 64,
                  .screenHeight = 64,
                  .seed = 7,
                  .developmentMode = developmentMode,
                  .persistentDataPath = folder.Path()}),
          installed({.share = &shares, .links = &links, .web = &web}) {
        UseSettings(SettingsJson());
    }
    ~ServicesFixture() override {
        ServiceSettings::SetPath(FF_SOURCE_DIR "/assets/settings/services.json");
    }

    void UseSettings(const std::string& json) {
        ServiceSettings::SetPath(folder.Write("services.json", json));
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.step(kDt);
    }

    engine::GameObject* NewObject(const std::string& name = "Button") {
        return engine.scene().CreateGameObject(name);
    }

    // The order of these members matters: the engine takes the folder's path, and installed takes
    // the addresses of the three recorders. Destruction runs in reverse, so the services are
    // uninstalled first and the folder goes last.
    ScratchFolder folder;
    engine::Engine engine;
    backends::RecordingShareService shares;
    backends::RecordingLinkOpener links;
    backends::ScriptedWebRequest web;
    platform::ScopedServices installed;
};

}  // namespace services_test
