/*
 * Takes one scene file through capture, load and play, and checks that a group gets back the
 * placement it had in the file. The capture writes into a temporary copy, the load wakes the
 * components, and the test then detaches the group, moves it away and starts the menu's animation.
 * From there the wired events do the work, so the last checks cover the whole chain.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"
#include "app/GameTypes.h"
#include "components/AnimationCurveBehaviour.h"
#include "components/Reset.h"
#include "engine/Engine.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/SceneTools.h"

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

// The fixture wires Menu's OnMoveDone to the group's reset, and the reset's
// OnReset back to Menu's Revert. The capture tool fills the group's start
// placement from where the file puts it.
TEST(ComponentScene, CapturedPlacementIsRestoredThroughWiredEvents) {
    RegisterAllTypes();
    engine::test::TempFolder folder;
    fs::path path = folder.File("components.json");
    fs::copy_file(fs::path(FF_SOURCE_DIR) / "tests/fixtures/scene/components.json", path);

    std::string error;
    ASSERT_TRUE(engine::CaptureSceneFile(path.string(), error)) << error;

    engine::Engine engine;
    auto result = engine::LoadScene(engine, path.string());
    ASSERT_TRUE(result.ok) << testing::PrintToString(result.errors);

    engine::GameObject* group = engine.scene().FindByPath("Board/Group");
    auto* reset = group->GetComponent<Reset>();
    auto* menu = engine.scene().FindByPath("Menu")->GetComponent<AnimationCurveBehaviour>();
    EXPECT_EQ(reset->LocalPosition, (Vec3{2, 1, 0}));
    // World and local position differ by one in y here, so swapping the two fields would fail.
    EXPECT_EQ(reset->Position, (Vec3{2, 0, 0}));
    EXPECT_NEAR(reset->Rotation.EulerAngles().z, 45, 1e-3);
    EXPECT_EQ(reset->Scale, (Vec3{1.5f, 1.5f, 1}));
    EXPECT_EQ(reset->Transform(), &group->transform());  // woken by the load

    group->transform().SetParent(nullptr);
    group->transform().SetPosition({9, 9, 0});
    int reverts = 0;
    menu->OnRevert.AddListener([&] { ++reverts; });
    menu->StartAnimate();
    // At most five steps of 0.25, or 1.25 seconds; the loop ends early once the group is switched
    // off.
    for (int i = 0; i < 5 && group->activeSelf(); ++i) engine.step(0.25f);

    EXPECT_FALSE(group->activeSelf());
    // The group was detached above, so this holds only if the reset attached it again.
    EXPECT_EQ(group->transform().parent(), &engine.scene().FindByPath("Board")->transform());
    EXPECT_NEAR(group->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(group->transform().position().y, 0, 1e-5);
    EXPECT_NEAR(group->transform().eulerAngles().z, 45, 1e-3);
    EXPECT_EQ(reverts, 1);
    EXPECT_LT(menu->transform().position().y, 3);
}

}  // namespace
