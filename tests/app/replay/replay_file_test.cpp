// The replay text form, the runner's input forms, and what the runner says
// about replay files it cannot trust.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TempFolder.h"
#include "app/HeadlessRunner.h"
#include "app/replay/ReplayFile.h"
#include "engine/core/CompactJson.h"
#include "engine/core/JsonReader.h"

namespace {

const std::string kSource = FF_SOURCE_DIR;
// Built from kSource, so it must stay below it: within one file, globals are initialised in the
// order they are defined.
const std::string kAssets = kSource + "/assets";

// A folder of this process's own, removed with its files when the tests end.
std::string TempPath(const std::string& name) {
    // A function-local static, made on the first call and shared by every test in the process. Two
    // tests that use the same file name would therefore overwrite each other's file.
    static const engine::test::TempFolder folder;
    return folder.File(name);
}

// Replaces any earlier file of that name. Binary mode keeps line ends as given, and the unnamed
// stream closes at the end of its statement, so the file is complete before its path is returned.
std::string Write(const std::string& name, const std::string& text) {
    std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The exit codes expected below are 0 for a run played as asked, 2 for a replay file refused
// before play, and 3 for a replay that played but ended differently from its recorded result.
struct Outcome {
    int code;
    std::string out, err;
};

// Takes the options by value, so a test can keep changing and reusing its own copy between runs.
Outcome RunGame(RunOptions o) {
    o.headless = true;
    o.assetFolder = kAssets;
    std::ostringstream out, err;
    int code = RunHeadless(o, out, err);
    return {code, out.str(), err.str()};
}

engine::PointerEvent Event(engine::PointerEventType type, float x, float y, int id = 0) {
    engine::PointerEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.id = id;
    return e;
}

TEST(ReplayFile, EveryFieldSurvivesTheTextFormAndRunsFold) {
    Replay r;
    // Above 2147483647, the largest signed 32-bit value, so a seed squeezed through an int on the
    // way would come back changed.
    r.seed = 4000000000ULL;
    r.scene = "scenes/main.json";
    r.sceneHash = SceneHash("bytes");
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.dev = true;
    // One preference of each kind: a float, an integer and a string whose quotes and newline need
    // escaping in JSON.
    r.prefs = {{"bestScore", 12.5f}, {"music", 1}, {"name", std::string("\"odd\"\n")}};
    r.runFrom = 3;
    r.result = {{"state", "OVER"}, {"distance", 65.33f}, {"frames", 9}};
    r.frames.resize(9);
    for (ReplayFrame& f : r.frames) f.dt = 1.0f / 60.0f;
    r.frames[1].dt = 0.1f;  // a frame time that has no short decimal as a double
    // Awkward numbers on purpose: a fraction with no exact binary form, a tiny negative and a
    // value usually written with an exponent. The first event also has a pointer id other than the
    // default 0.
    r.frames[2].events = {Event(engine::PointerEventType::Down, 540.1f, 1750.25f, 3),
                          Event(engine::PointerEventType::Move, -0.0001f, 1e-7f)};
    r.frames[3].pauses = {true};
    r.frames[4].pauses = {false, true, false};  // a web page hidden and shown in one frame
    r.frames[4].screen = std::pair{1080, 1920};
    r.frames[5].adAnswers = {{"ready rewardedVideo", 2, 1}, {"content rewardedVideo", 0, 2}};
    r.frames[6].adResults = {{0, "skipped"}, {1, "finished"}};
    r.frames[7].events = {Event(engine::PointerEventType::Cancel, 1, 2)};
    r.frames[8].events = {Event(engine::PointerEventType::Up, 1, 2)};

    std::string text = EncodeReplay(r);
    Replay back;
    std::string error;
    ASSERT_TRUE(DecodeReplay(text, back, error)) << error << "\n" << text;
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.sceneHash, r.sceneHash);
    EXPECT_EQ(back.screenWidth, 540);
    EXPECT_EQ(back.screenHeight, 960);
    EXPECT_TRUE(back.dev);
    EXPECT_EQ(back.prefs, r.prefs);
    EXPECT_EQ(back.runFrom, 3);
    // Compared as dumped text, so the order of the members and the spelling of the numbers count
    // too.
    EXPECT_EQ(back.result.dump(), r.result.dump());
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (size_t i = 0; i < r.frames.size(); ++i) EXPECT_TRUE(back.frames[i] == r.frames[i]) << i;
    // Encoding the decoded replay again also catches a written field that decoding drops and the
    // checks above do not name.
    EXPECT_EQ(EncodeReplay(back), text);

    // A thousand idle frames are one line; the frame time is written when it changes.
    r.frames.assign(1000, ReplayFrame{});
    text = EncodeReplay(r);
    EXPECT_NE(text.find("{\"dt\":0.016666668,\"repeat\":1000}"), std::string::npos) << text;
    // The limit covers the header, preferences and result as well, so it can hold only while the
    // thousand frames stay folded.
    EXPECT_LT(text.size(), 400u);
}

// The object form with frame times runs exactly as the older frame-indexed
// array; and each frame's own time is the one stepped.
TEST(RunnerInput, FrameTimesFormMatchesTheIndexedFormAndStepsItsTimes) {
    nlohmann::json indexed = nlohmann::json::array();
    indexed.push_back({{"frame", 5}, {"type", "down"}, {"x", 540}, {"y", 1080}});
    indexed.push_back({{"frame", 7}, {"type", "up"}, {"x", 540}, {"y", 1080}});
    indexed.push_back({{"frame", 20}, {"type", "down"}, {"x", 540}, {"y", 1750}});
    // Lays out the same 300 frames as the indexed script: 5 idle (0 to 4), down at 5, an empty 6,
    // up at 7, 12 idle (8 to 19), down at 20, then 279 more (21 to 299). A frame without "dt"
    // keeps the last one given, so playDt holds from frame 20 to the end.
    auto framesForm = [](float playDt) {
        nlohmann::json frames = nlohmann::json::array();
        frames.push_back({{"dt", 1.0 / 60.0}, {"repeat", 5}});
        frames.push_back({{"events", {{{"type", "down"}, {"x", 540}, {"y", 1080}}}}});
        frames.push_back(nlohmann::json::object());
        frames.push_back({{"events", {{{"type", "up"}, {"x", 540}, {"y", 1080}, {"id", 0}}}}});
        frames.push_back({{"repeat", 12}});
        frames.push_back(
            {{"dt", playDt}, {"events", {{{"type", "down"}, {"x", 540}, {"y", 1750}}}}});
        frames.push_back({{"repeat", 279}});
        return nlohmann::json{{"frames", frames}};
    };
    RunOptions o;
    o.scene = kSource + "/tests/fixtures/app/open_field.json";
    // The indexed form says only when events happen, not how long the run is, so the length has to
    // come from here.
    o.frames = 300;
    o.inputFile = Write("indexed.json", indexed.dump());
    Outcome a = RunGame(o);
    o.frames = 600;  // the object form's frames are the whole run
    o.inputFile = Write("frames.json", framesForm(1.0f / 60.0f).dump());
    Outcome b = RunGame(o);
    // The exit codes are checked first, because two failed runs could print the same nothing and
    // pass the comparison.
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(a.out, b.out);

    o.inputFile = Write("frames-fast.json", framesForm(1.0f / 30.0f).dump());
    Outcome c = RunGame(o);
    ASSERT_EQ(c.code, 0) << c.err;
    nlohmann::json slow = nlohmann::json::parse(b.out), fast = nlohmann::json::parse(c.out);
    EXPECT_EQ(fast["frames"], 300);
    // Without this floor, a run that never got going would pass the next check, as twice zero is
    // still zero.
    EXPECT_GT(slow["distance"].get<double>(), 40);
    // Frames 20 to 299 are 280 steps: about 4.7 seconds at 1/60 and 9.3 at 1/30. Twice the playing
    // time should give about twice the distance, with some slack for the coarser steps.
    EXPECT_NEAR(fast["distance"].get<double>(), 2 * slow["distance"].get<double>(), 0.5);
}

// A small valid replay on the default scene, and what becomes of it when
// damaged or when the file is something else.
TEST(ReplayFile, DamagedForeignOrStaleFilesAreRefusedWithTheReason) {
    engine::TextReading scene = engine::ReadTextFile(kAssets + "/scenes/main.json", 1 << 24);
    ASSERT_TRUE(scene.ok()) << scene.error;
    Replay r;
    r.scene = "scenes/main.json";
    r.sceneHash = SceneHash(scene.text);
    r.frames.assign(30, ReplayFrame{});
    r.result = nlohmann::ordered_json::object();
    RunOptions o;
    o.replayFile = Write("unfinished.json", EncodeReplay(r));
    // The first pass has an empty result to compare with, so its exit code is ignored and only the
    // printed outcome is kept. That outcome becomes the recorded result of the good replay.
    r.result = nlohmann::ordered_json::parse(RunGame(o).out);  // where these frames end
    std::string good = EncodeReplay(r);
    // Parses the good text afresh on each call, so each case carries its own damage and none from
    // the others.
    auto edited = [&good](const std::function<void(nlohmann::ordered_json&)>& edit) {
        nlohmann::ordered_json doc = nlohmann::ordered_json::parse(good);
        edit(doc);
        return doc.dump();
    };
    std::string prefsFile = R"({"format":1,"crc32":"00000000","entries":{}})";

    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"not JSON", "PK\x03\x04 zip bytes", "not valid JSON"},
        {"cut short", good.substr(0, good.size() / 2), "not valid JSON"},
        {"an input script", R"([{"frame": 1, "type": "down"}])", "no \"version\""},
        {"a preference file", prefsFile, "no \"version\""},
        {"a later format", edited([](auto& d) { d["version"] = 2; }), "format version 2"},
        {"no seed", edited([](auto& d) { d.erase("seed"); }), "\"seed\" is missing"},
        {"screen of text", edited([](auto& d) { d["screen"] = "540x960"; }), "wrong type"},
        {"negative frame time", edited([](auto& d) { d["frames"][0]["dt"] = -1; }), "\"dt\""},
        {"unknown frame field", edited([](auto& d) { d["frames"][0]["tap"] = 1; }),
         "unknown field \"tap\""},
        {"bad event", edited([](auto& d) {
             // This event lacks a position too, but the complaint expected is the one about its
             // type.
             d["frames"][0]["events"] = {{{"type", "tap"}}};
         }),
         "\"type\" must be"},
        {"endless repeat", edited([](auto& d) { d["frames"][0]["repeat"] = 1e12; }), "\"repeat\""},
        {"no frames", edited([](auto& d) { d["frames"] = nlohmann::json::array(); }),
         "needs frames"},
        {"tampered preferences", edited([](auto& d) {
             // The entry is slipped in after encoding and nothing else in the preferences block is
             // updated to match.
             d["prefs"]["entries"]["bestScore"] = {{"int", 9999}};
         }),
         "preferences"},
        {"another scene version", edited([](auto& d) { d["sceneHash"] = SceneHash("older"); }),
         "another version of the scene"},
        {"scene gone", edited([](auto& d) { d["scene"] = "scenes/gone.json"; }), "cannot be read"},
    };
    // The undamaged file has to pass first: that shows the refusals below come from the edits, and
    // its output is the baseline for the later comparisons.
    o.replayFile = Write("good.json", good);
    Outcome ok = RunGame(o);
    ASSERT_EQ(ok.code, 0) << ok.err;
    // A run recorded in the browser fingerprints the compact copy of the scene the page ships.
    o.replayFile = Write("browser.json", edited([&scene](auto& d) {
                             d["sceneHash"] =
                                 SceneHash(engine::CompactJsonText(scene.text, "main.json").text);
                         }));
    Outcome browser = RunGame(o);
    EXPECT_EQ(browser.code, 0) << browser.err;
    EXPECT_EQ(browser.out, ok.out);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o.replayFile = Write("bad.json", c.text);
        Outcome bad = RunGame(o);
        EXPECT_EQ(bad.code, 2);
        // A refused file must leave standard output empty, so that nobody reading it takes a
        // partial result for a finished run.
        EXPECT_TRUE(bad.out.empty()) << bad.out;
        EXPECT_NE(bad.err.find(o.replayFile + ": "), std::string::npos) << bad.err;
        EXPECT_NE(bad.err.find(c.message), std::string::npos) << bad.err;
    }
    // A replay that ends otherwise than recorded (the game's code changed) says so.
    o.replayFile = Write("changed.json", edited([](auto& d) { d["result"]["state"] = "OVER"; }));
    Outcome changed = RunGame(o);
    EXPECT_EQ(changed.code, 3);
    // The replay itself is still played to its end and prints its real outcome; only the
    // comparison with the edited "state" fails.
    EXPECT_EQ(changed.out, ok.out);
    EXPECT_NE(changed.err.find("ended otherwise than it was recorded"), std::string::npos)
        << changed.err;

    // Only the path is made and nothing is written to it, so the file does not exist.
    o.replayFile = TempPath("missing.json");
    Outcome missing = RunGame(o);
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("cannot read replay file"), std::string::npos) << missing.err;
}

}  // namespace
