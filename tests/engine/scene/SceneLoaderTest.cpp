/*
 * Feeds scene JSON to the loader as text and checks both the objects it builds and the messages it
 * gives. One valid scene serves as the reference: it is loaded into an empty engine, over existing
 * objects, and again after a failed load. Broken scenes follow, from a table with a single fault
 * per entry to texts with several faults, bad syntax or huge values. Probe components write to a
 * process-wide wake list, which the fixture empties before each test, so the tests can also see
 * what woke and in which order. The last test calls the curve codec without a scene.
 */
#include <gtest/gtest.h>

#include "SceneTestTypes.h"
#include "engine/scene/SceneLoader.h"

using engine::Engine;
using engine::GameObject;
using engine::LoadSceneFromString;
using scenetest::AwakeOrder;
using scenetest::Probe;

namespace {

// Five objects in all: Canvas, Hidden, Shown, Later and Leaf. Canvas refers to Later and
// Later/Leaf before they appear, so references cannot be resolved while the objects are being
// read. Short arrays are deliberate too: the two-number scale and offset and the three-number tint
// test what the loader fills in.
constexpr const char* kScene = R"({
  "sprites": {
    "Dot": {"primitives": [{"kind": "circle", "color": [1, 0, 0, 1]}]},
    "Arrow": {"primitives": [{"kind": "polygon", "points": [[0, 0.5], [0.5, -0.5], [-0.5, -0.5]]},
                             {"kind": "roundedRect", "size": [0.2, 1], "radius": 0.05}]}
  },
  "objects": [
    {"name": "Canvas", "tag": "UI", "layer": 5, "position": [1, 2, 3], "rotation": [0, 0, 90],
     "components": [{"type": "Probe", "fields": {
        "count": 3, "speed": 0.25, "label": "hi", "offset": [1, 2], "tint": [0.5, 0.5, 0.5],
        "numbers": [4, 5], "other": "Later/Leaf", "peer": "Later",
        "onPoke": [{"target": "Later", "component": "Probe", "method": "Poke"},
                   {"target": "Later", "component": "Probe", "method": "PokeBy", "arg": 9}],
        "sprite": "Arrow", "curve": {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}}}],
     "children": [
       {"name": "Hidden", "active": false, "components": [{"type": "Probe"}]},
       {"name": "Shown", "scale": [2, 2], "components": [{"type": "Probe", "enabled": false}]}
     ]},
    {"name": "Later", "components": [{"type": "Probe", "fields": {"sprite": "Dot"}}],
     "children": [{"name": "Leaf", "position": [0, -1, 0]}]}
  ]
})";

// The engine is new for each test, but the type registry and the wake list live as long as the
// process. Registration therefore runs again for every test and must tolerate repeats, and the
// list must be cleared or names from an earlier test would show up in this one.
struct SceneLoaderTest : ::testing::Test {
    Engine engine;
    void SetUp() override {
        scenetest::RegisterSceneTestTypes();
        AwakeOrder().clear();
    }
    // Gives null when nothing has that path, which the tests use to show that an object is absent.
    GameObject* At(const char* path) { return engine.scene().FindByPath(path); }
};

TEST_F(SceneLoaderTest, BuildsObjectsComponentsAndFields) {
    auto result = LoadSceneFromString(engine, kScene, "menu.json");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors[0]);
    EXPECT_TRUE(result.errors.empty());
    ASSERT_EQ(engine.scene().ObjectCount(), 5u);

    GameObject* canvas = At("Canvas");
    GameObject* later = At("Later");
    ASSERT_TRUE(canvas && later && At("Canvas/Hidden") && At("Canvas/Shown") && At("Later/Leaf"));
    EXPECT_EQ(canvas->tag, "UI");
    EXPECT_EQ(canvas->layer, 5);
    EXPECT_EQ(later->tag, "Untagged");
    EXPECT_EQ(canvas->transform().localPosition(), (engine::Vec3{1, 2, 3}));
    EXPECT_NEAR(canvas->transform().localEulerAngles().z, 90, 1e-3);
    // The file gives only x and y, and the missing z must become 1, not 0, which would flatten the
    // object.
    EXPECT_EQ(At("Canvas/Shown")->transform().localScale(), (engine::Vec3{2, 2, 1}));
    // Children placements are local: the leaf sits one unit below its parent.
    EXPECT_EQ(At("Later/Leaf")->transform().position(), (engine::Vec3{0, -1, 0}));
    EXPECT_FALSE(At("Canvas/Hidden")->activeSelf());
    EXPECT_FALSE(At("Canvas/Shown")->GetComponent<Probe>()->enabled());

    auto* p = canvas->GetComponent<Probe>();
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 0.25f);
    EXPECT_EQ(p->label, "hi");
    EXPECT_EQ(p->offset, (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(p->tint, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(p->numbers, (std::vector<int>{4, 5}));
    // References point forward in the file: they resolve once every object exists.
    EXPECT_EQ(p->other.Get(), At("Later/Leaf"));
    // The file names only the object, \"Later\"; the type of the reference decides that its Probe
    // component is meant.
    EXPECT_EQ(p->peer.Get(), later->GetComponent<Probe>());
    ASSERT_TRUE(p->sprite);
    EXPECT_EQ(p->sprite->name, "Arrow");
    ASSERT_EQ(p->sprite->primitives.size(), 2u);
    EXPECT_EQ(p->sprite->primitives[0].kind, engine::ShapeKind::Polygon);
    EXPECT_EQ(p->sprite->primitives[1].kind, engine::ShapeKind::RoundedRect);
    EXPECT_FLOAT_EQ(p->sprite->primitives[1].radius, 0.05f);
    // Both keys carry slopes of 1 between (0, 0) and (1, 1), so the curve is a straight line there
    // and its middle is 0.5.
    EXPECT_FLOAT_EQ(p->curve.Evaluate(0.5f), 0.5f);
    EXPECT_TRUE(engine.sprites().Find("Dot"));

    // Fields the file leaves out keep their constructor values.
    auto* quiet = At("Canvas/Hidden")->GetComponent<Probe>();
    EXPECT_EQ(quiet->count, 7);
    EXPECT_EQ(quiet->label, "default");

    // The first entry adds one to pokes and the second passes its stored 9 to PokeBy, so a single
    // Invoke shows that both calls reached Later's Probe and that the argument came through.
    p->onPoke.Invoke();
    EXPECT_EQ(later->GetComponent<Probe>()->pokes, 1);
    EXPECT_EQ(later->GetComponent<Probe>()->lastAmount, 9);

    // EndLoad wakes active objects in creation order; the inactive one sleeps.
    EXPECT_EQ(AwakeOrder(), (std::vector<std::string>{"Canvas", "Shown", "Later"}));
}

TEST_F(SceneLoaderTest, ReplacesTheSceneButKeepsSurvivors) {
    GameObject* old = engine.scene().CreateGameObject("Old");
    GameObject* keeper = engine.scene().CreateGameObject("Keeper");
    engine.scene().DontDestroyOnLoad(keeper);
    // The references are taken before the load because the raw pointer to the old object cannot be
    // used afterwards. A Ref turns false once its object is gone, so it can still be tested.
    engine::Ref<GameObject> oldRef = old, keeperRef = keeper;

    ASSERT_TRUE(LoadSceneFromString(engine, kScene, "menu.json").ok);
    EXPECT_FALSE(oldRef);
    EXPECT_TRUE(keeperRef);
    // Five objects from the file plus Keeper.
    EXPECT_EQ(engine.scene().ObjectCount(), 6u);
}

// Into a scene with objects and into an empty one (the game's start, where the
// one build is dropped): nothing changes, nothing wakes, and a good file loads after.
TEST_F(SceneLoaderTest, BrokenSceneChangesNothing) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty scene" : "scene with an object");
        // A separate engine per round, so the second round really starts empty and nothing from
        // the fixture's engine counts.
        Engine e;
        if (!empty) e.scene().CreateGameObject("Old");
        size_t sprites = e.sprites().Count();
        // The fault sits in the last object, after a valid sprite and a valid object A. A loader
        // that applied things as it read them would leave S or A behind, which the checks on the
        // counts and paths would show.
        auto result = LoadSceneFromString(
            e, R"({"sprites": {"S": {"primitives": []}}, "objects": [{"name": "A"}, {"name": "B",
            "components": [{"type": "Probe", "fields": {"count": "many"}}]}]})",
            "broken.json");
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errors.size(), 1u);
        ASSERT_EQ(e.scene().ObjectCount(), empty ? 0u : 1u);
        EXPECT_EQ(e.scene().FindByPath("Old") != nullptr, !empty);
        EXPECT_FALSE(e.scene().FindByPath("A"));
        EXPECT_EQ(e.sprites().Count(), sprites);
        EXPECT_TRUE(AwakeOrder().empty());

        ASSERT_TRUE(LoadSceneFromString(e, kScene, "menu.json").ok);
        EXPECT_EQ(e.scene().ObjectCount(), 5u);
        EXPECT_EQ(AwakeOrder(), (std::vector<std::string>{"Canvas", "Shown", "Later"}));
        // The list outlives this round's engine, so the names from the good load must go before
        // the next round expects an empty list.
        AwakeOrder().clear();
    }
}

struct BadScene {
    const char* kind;
    const char* json;
    const char* path;   // object path (or sprite) the message must name
    const char* field;  // field the message must name
    const char* what;   // words of the problem
};

// The second base adds the table parameter to the existing fixture, so these cases get the same
// engine, registration and cleared wake list.
class SceneLoaderErrors : public SceneLoaderTest, public ::testing::WithParamInterface<BadScene> {};

// A message reads file, path, field, problem, each part ended by a colon and a space, as in:
// bad.json: A/B: components[1].type: unknown component type \"Nope\". Searching for path and field
// with the separators on both sides makes them match whole, so a message naming only A cannot pass
// for A/B.
TEST_P(SceneLoaderErrors, NamesFileObjectPathAndField) {
    const BadScene& c = GetParam();
    auto result = LoadSceneFromString(engine, c.json, "bad.json");
    EXPECT_FALSE(result.ok);
    ASSERT_EQ(result.errors.size(), 1u) << testing::PrintToString(result.errors);
    const std::string& e = result.errors[0];
    EXPECT_EQ(e.rfind("bad.json: ", 0), 0u) << e;
    EXPECT_NE(e.find(std::string(": ") + c.path + ": "), std::string::npos) << e;
    EXPECT_NE(e.find(std::string(": ") + c.field + ": "), std::string::npos) << e;
    EXPECT_NE(e.find(c.what), std::string::npos) << e;
    EXPECT_EQ(engine.scene().ObjectCount(), 0u);
}

// Each entry holds exactly one fault, since the test expects exactly one error. Faults in a
// component's fields are named by type and field, as in Probe.count, others by their place in the
// JSON, and a child without a name by its index, as in A/children[0]. The value 1e39 fits a double
// but not a float, so the parser accepts it and the loader has to refuse it. The kind becomes part
// of the test name, so it must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, SceneLoaderErrors,
    ::testing::Values(
        BadScene{"UnknownComponentType",
                 R"({"objects": [{"name": "A", "children": [{"name": "B",
                     "components": [{"type": "Probe"}, {"type": "Nope"}]}]}]})",
                 "A/B", "components[1].type", "unknown component type \"Nope\""},
        BadScene{"UnknownField",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"cuont": 1}}]}]})",
                 "A", "Probe.cuont", "unknown field"},
        BadScene{"WrongValueType",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"offset": "up"}}]}]})",
                 "A", "Probe.offset", "expected an array"},
        BadScene{"WrongObjectValueType", R"({"objects": [{"name": "A", "active": 1}]})", "A",
                 "active", "expected a boolean"},
        BadScene{"UnknownObjectField", R"({"objects": [{"name": "A", "parent": "B"}]})", "A",
                 "parent", "unknown field"},
        BadScene{"DanglingReference",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"other": "A/Missing"}}]}]})",
                 "A", "Probe.other", "dangling reference: no object \"A/Missing\""},
        BadScene{"DanglingEventTarget",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"onPoke": [{"target": "Z", "component": "Probe",
                                            "method": "Poke"}]}}]}]})",
                 "A", "Probe.onPoke", "dangling reference: no object \"Z\""},
        BadScene{"ReferenceToWrongComponent",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"peer": "B"}}]}, {"name": "B"}]})",
                 "A", "Probe.peer", "has no Probe"},
        BadScene{"DuplicatePath",
                 R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
                 "A/B", "name", "duplicate path"},
        BadScene{"MissingName", R"({"objects": [{"name": "A", "children": [{"tag": "x"}]}]})",
                 "A/children[0]", "name", "needs a name"},
        BadScene{"BadSpriteKind",
                 R"({"sprites": {"S": {"primitives": [{"kind": "circle"}, {"kind": "hexagon"}]}}})",
                 "sprites/S", "primitives[1].kind", "unknown shape kind \"hexagon\""},
        BadScene{"BadSpritePolygon",
                 R"({"sprites": {"S": {"primitives": [{"kind": "polygon",
                     "points": [[0, 0], [1, 1]]}]}}})",
                 "sprites/S", "primitives[0].points", "at least 3 points"},
        BadScene{"DanglingSprite",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"sprite": "Ghost"}}]}]})",
                 "A", "Probe.sprite", "no sprite \"Ghost\""},
        BadScene{"BadCurve",
                 R"({"objects": [{"name": "A", "components": [{"type": "Probe",
                     "fields": {"curve": {"keys": [[0, 0, 1]]}}}]}]})",
                 "A", "Probe.curve", "keys[0]"},
        BadScene{"FloatOutOfRange", R"({"objects": [{"name": "A", "position": [1e39, 0, 0]}]})",
                 "A", "position", "expected an array of 3 numbers"}),
    [](const auto& p) { return std::string(p.param.kind); });

// The six are the text layer, the unknown type, the fractional count, the missing object Q, the
// second A and the unknown key extra. Loading must go on after a fault, and still check
// references, to find them all.
TEST_F(SceneLoaderTest, CollectsEveryProblem) {
    auto result = LoadSceneFromString(engine, R"({"objects": [
        {"name": "A", "layer": "top", "components": [{"type": "Nope"},
            {"type": "Probe", "fields": {"count": 1.5, "other": "Q"}}]},
        {"name": "A"}], "extra": 1})",
                                      "many.json");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors.size(), 6u) << testing::PrintToString(result.errors);
}

TEST_F(SceneLoaderTest, SyntaxErrorGivesLineAndColumn) {
    auto result = LoadSceneFromString(
        engine, "{\n  \"objects\": [\n    {\"name\": \"A\" \"tag\"}\n]}", "syntax.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("syntax.json:3:", 0), 0u) << result.errors[0];
    EXPECT_NE(result.errors[0].find("JSON syntax error"), std::string::npos);

    // The parser reports a number overflow without a position of its own.
    result = LoadSceneFromString(engine, "{\"objects\": [1e999]}", "big.json");
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].rfind("big.json:1:", 0), 0u) << result.errors[0];
}

// Names, keys, paths and values from the file reach a message cut short, never whole.
TEST_F(SceneLoaderTest, MessagesQuoteLongOrDeepValuesShort) {
    // The nested value stays at 200 levels so that, with the few levels around it, it remains
    // under the loader's limit of 256. Deeper nesting would be refused for its depth, and the
    // messages that quote the value would not be reached.
    const std::string big(100000, 'x');
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::string cases[] = {
        R"({"objects": [{"name": ")" + big + R"(", "layer": "top"}]})",
        R"({"objects": [{"name": ")" + big + R"(/"}]})",
        R"({"objects": [{"name": )" + deep + "}]}",
        R"({"objects": [{"name": "A", ")" + big + R"(": 1}]})",
        R"({"objects": [{"name": "A", "components": [{"type": ")" + big + R"("}]}]})",
        R"({"objects": [{"name": "A", "components": [{"type": "Probe",
            "fields": {"other": ")" +
            big + R"("}}]}]})",
        R"({"sprites": {"S": {"primitives": [{"kind": )" + deep + "}]}}}",
        R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"onPoke":
            [{"target": "A", "component": "Probe", "method": "Poke", "arg": )" +
            deep + "}]}}]}]}",
    };
    for (const std::string& text : cases) {
        auto result = LoadSceneFromString(engine, text, "long.json");
        EXPECT_FALSE(result.ok);
        ASSERT_FALSE(result.errors.empty());
        // The limit holds for each message separately. The failure text is cut to 300 characters
        // so that a message that is too long does not flood the test output.
        for (const std::string& e : result.errors) EXPECT_LT(e.size(), 1000u) << e.substr(0, 300);
    }
}

// Read returns an empty string on success and the problem otherwise. The keys arrive as times 1
// and 0 and must be sorted; the two-number key gets zeros for its other two values, which Write
// then spells out.
TEST(CurveCodec, ReadsKeysInTimeOrderAndWritesThemBack) {
    engine::LoadContext ctx;
    engine::AnimationCurve curve;
    auto j = nlohmann::json::parse(R"({"keys": [[1, 2, 0, 0], [0, 0]]})");
    ASSERT_EQ(engine::FieldCodec<engine::AnimationCurve>::Read(j, curve, ctx), "");
    ASSERT_EQ(curve.keys.size(), 2u);
    EXPECT_EQ(curve.keys[0].time, 0);
    EXPECT_EQ(curve.keys[1].value, 2);
    EXPECT_EQ(engine::FieldCodec<engine::AnimationCurve>::Write(curve),
              nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], [1, 2, 0, 0]]})"));

    for (const char* bad : {R"([])", R"({"keys": 1})", R"({"keys": [[0, "a"]]})", R"({})",
                            R"({"keys": [], "wrap": 1})"}) {
        // A refused value must leave the target as it was. The copy starts with two keys, so a
        // reader that emptied or filled it before finding the fault, as with the unknown key wrap
        // after an empty list, would change the size.
        engine::AnimationCurve untouched = curve;
        EXPECT_NE(engine::FieldCodec<engine::AnimationCurve>::Read(nlohmann::json::parse(bad),
                                                                   untouched, ctx),
                  "")
            << bad;
        EXPECT_EQ(untouched.keys.size(), 2u);
    }
}

}  // namespace
