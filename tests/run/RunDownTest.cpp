/*
 * Checks how RunDown moves pieces down the screen and recycles them. A piece scrolls only in PLAY,
 * and ResetPosition compares its height with a bound chosen by tag. Obstacle groups and the finish
 * line are then parked above and deactivated, floor tiles jump upwards and stay active, and other
 * tags are left alone. Most tests call ResetPosition directly; the last one lets a frame of play
 * do it.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"

namespace {

// The tag and position are set before RunDown is added, so the component never sits on a piece
// that still has default values.
engine::GameObject* Piece(GameFixture& g, const std::string& tag, engine::Vec3 at) {
    engine::GameObject* piece = g.engine.scene().CreateGameObject("Piece " + tag);
    piece->tag = tag;
    piece->transform().SetPosition(at);
    piece->AddComponent<RunDown>();
    return piece;
}

}  // namespace

TEST(RunDown, ScrollsOnlyInPlay) {
    GameFixture g;
    engine::GameObject* piece = Piece(g, "Untagged", {0, 0, 0});
    g.controller->SpeedRunDown = 2;
    // SetState is needed here because ChangeState refuses steps such as START to OVER. The height
    // is read afresh for each state, so only the movement of one frame is compared.
    for (GAMESTATE state : {GAMESTATE::START, GAMESTATE::OVER, GAMESTATE::SaveMeOpen,
                            GAMESTATE::SaveMe, GAMESTATE::PLAY}) {
        g.SetState(state);
        float before = piece->transform().position().y;
        g.Step();
        // Speed 2 over a frame of 1/60 s moves the piece down by 1/30.
        float expected = state == GAMESTATE::PLAY ? 1.0f / 30.0f : 0.0f;
        EXPECT_NEAR(before - piece->transform().position().y, expected, 1e-6)
            << GameStateName(state);
    }
}

// The bound itself counts as crossed: a Group4 piece at -9.4 stays, while at -9.5 it is
// deactivated and moved to height 9. Starting at x = 2 also shows that parking sets x back to 0.
TEST(RunDown, RecyclingBoundsAndParkingPerTag) {
    struct Row {
        const char* tag;
        float bound;
        float parkingHeight;
    };
    const Row rows[] = {
        {"Group1", -8.5f, 8.5f},   {"Group2", -8.5f, 8.5f}, {"Group3", -13.5f, 8.5f},
        {"Group4", -9.5f, 9},      {"Group5", -9.5f, 9},    {"Group7", -9.5f, 9},
        {"Group6", -13.5f, 13},    {"Group9", -13.5f, 13},  {"Group10", -13.5f, 13},
        {"Group8", -11.5f, 11.5f}, {"FinishLine", -7, 7},
    };
    GameFixture g;
    for (const Row& row : rows) {
        engine::GameObject* piece = Piece(g, row.tag, {2, row.bound + 0.1f, 0});
        RunDown* runDown = piece->GetComponent<RunDown>();
        runDown->ResetPosition();
        EXPECT_TRUE(piece->activeSelf()) << row.tag;
        EXPECT_FLOAT_EQ(piece->transform().position().x, 2) << row.tag;

        piece->transform().SetPosition({2, row.bound, 0});
        runDown->ResetPosition();
        EXPECT_FALSE(piece->activeSelf()) << row.tag;
        EXPECT_EQ(piece->transform().position(), (engine::Vec3{0, row.parkingHeight, 0}))
            << row.tag;
        runDown->ResetPosition();  // safe to repeat
        EXPECT_EQ(piece->transform().position(), (engine::Vec3{0, row.parkingHeight, 0}))
            << row.tag;
    }
}

TEST(RunDown, FloorTilesLeapfrogAndStayActive) {
    GameFixture g;
    // Tiles are recycled at -17. The jump to 3 covers 20 units, twice the y scale of 10 set here,
    // and unlike a parked group the tile keeps its x.
    engine::GameObject* floor = Piece(g, "Floor", {1, -16.9f, 0});
    floor->transform().SetLocalScale({1, 10, 1});
    RunDown* runDown = floor->GetComponent<RunDown>();
    runDown->ResetPosition();
    EXPECT_FLOAT_EQ(floor->transform().position().y, -16.9f);
    floor->transform().SetPosition({1, -17, 0});
    runDown->ResetPosition();
    EXPECT_EQ(floor->transform().position(), (engine::Vec3{1, 3, 0}));
    EXPECT_TRUE(floor->activeSelf());
}

TEST(RunDown, OtherTagsAreNeverRecycled) {
    GameFixture g;
    // Far below every bound in the table above, so only the tag can be what spares it.
    engine::GameObject* decoration = Piece(g, "Untagged", {2, -500, 0});
    decoration->GetComponent<RunDown>()->ResetPosition();
    EXPECT_TRUE(decoration->activeSelf());
    EXPECT_EQ(decoration->transform().position(), (engine::Vec3{2, -500, 0}));
}

TEST(RunDown, EachFrameOfPlayRecyclesAPieceThatCrossedItsBound) {
    GameFixture g;
    g.SetState(GAMESTATE::PLAY);
    g.controller->SpeedRunDown = 2;
    engine::GameObject* group = g.groups[4];  // Group5: bound -9.5, parked at 9
    // At 1/30 per frame the first step reaches about -9.483, still above the bound, and the second
    // about -9.517, which recycles the group within that same frame.
    group->transform().SetPosition({1, -9.45f, 0});
    group->SetActive(true);
    g.Step();
    EXPECT_TRUE(group->activeSelf());
    g.Step();
    EXPECT_FALSE(group->activeSelf());
    EXPECT_EQ(group->transform().position(), (engine::Vec3{0, 9, 0}));
}
