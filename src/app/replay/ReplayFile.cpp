/*
 * Turns recorded runs into JSON and back, and reads input scripts. ReplayFrameText folds equal
 * neighbouring frames into one line as they come in, and EncodeReplay joins those lines to a
 * header. DecodeReplay goes the other way: it checks the header, then DecodeFrames expands the
 * entries through DecodeFrame and DecodeEvent. DecodeRunnerInput uses the same frame reader, but
 * also takes a plain list of pointer events through ParsePointerScript. The decoders return false
 * on bad input and leave the reason in error, with the index of the entry at fault where there is
 * one.
 */
#include "app/replay/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/store/PreferenceFile.h"

namespace {

// Ordered, so that a replay's result reads back with its fields in their order.
using json = nlohmann::ordered_json;
using nlohmann::ordered_json;

// The position in this list is the numeric value of the event type: EncodeFrame indexes with the
// enum and DecodeEvent casts the index back, so the order must follow PointerEventType.
constexpr const char* kTypeNames[] = {"down", "move", "up", "cancel"};
constexpr const char* kResultNames[] = {"failed", "skipped", "finished"};

// The double whose shortest text is the float's shortest text: the file stays
// short ("540.5", not "540.5000000001") and reads back to the same float.
double Short(float value) {
    char text[32];
    // Tries ever more digits until the text reads back as the same float: 540.5 fails with one to
    // three digits and stops at four. Nine are enough for any finite float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

bool IsWhole(const json& j, long long low, long long high) {
    // A number written with a fraction, such as 2.0, is a floating-point value to the JSON library
    // and fails here.
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned())
        return j.get<unsigned long long>() <= static_cast<unsigned long long>(high);
    long long n = j.get<long long>();
    return n >= low && n <= high;
}

bool DecodeEvent(const json& e, const std::string& where, engine::PointerEvent& out,
                 std::string& error) {
    if (!e.is_object() || !e.contains("type")) {
        error = where + "needs \"type\"";
        return false;
    }
    // A type that is not text becomes an empty name, which the search below rejects like any
    // unknown one.
    std::string type = e["type"].is_string() ? e["type"].get<std::string>() : "";
    auto name = std::find(std::begin(kTypeNames), std::end(kTypeNames), type);
    if (name == std::end(kTypeNames)) {
        error = where + "\"type\" must be \"down\", \"move\", \"up\" or \"cancel\"";
        return false;
    }
    out.type = static_cast<engine::PointerEventType>(name - std::begin(kTypeNames));
    for (const char* key : {"x", "y"}) {
        if (e.contains(key) && !(e[key].is_number() && std::isfinite(e[key].get<double>()))) {
            error = where + "\"" + key + "\" must be a number";
            return false;
        }
    }
    // Coordinates may be left out and then count as 0; the loop above has only looked at those
    // present.
    out.x = e.value("x", 0.0f);
    out.y = e.value("y", 0.0f);
    // The bounds are those of a 32-bit int, so reading the id into one cannot overflow.
    if (e.contains("id") && !IsWhole(e["id"], -(1LL << 31), (1LL << 31) - 1)) {
        error = where + "\"id\" must be a whole number";
        return false;
    }
    out.id = e.value("id", 0);
    return true;
}

// Leaves out whatever is empty or at its default, so that a quiet frame takes little room;
// DecodeFrame fills the same defaults back in. The caller decides about dt, because that depends
// on the line before.
ordered_json EncodeFrame(const ReplayFrame& f, bool writeDt) {
    ordered_json j = ordered_json::object();
    if (writeDt) j["dt"] = Short(f.dt);
    if (!f.events.empty()) {
        ordered_json events = ordered_json::array();
        for (const engine::PointerEvent& e : f.events) {
            ordered_json event = {{"type", kTypeNames[static_cast<int>(e.type)]},
                                  {"x", Short(e.x)},
                                  {"y", Short(e.y)}};
            if (e.id != 0) event["id"] = e.id;
            events.push_back(std::move(event));
        }
        j["events"] = std::move(events);
    }
    // A single pause is written as a bare true or false and several as a list; DecodeFrame takes
    // either form.
    if (f.pauses.size() == 1) j["pause"] = f.pauses[0];
    if (f.pauses.size() > 1) j["pause"] = f.pauses;
    if (f.screen) j["screen"] = {f.screen->first, f.screen->second};
    // Indexing creates "ads" as null and push_back turns it into an array, so a frame without
    // answers gets no such field.
    for (const AdAnswer& a : f.adAnswers)
        j["ads"].push_back({{"ask", a.question}, {"call", a.call}, {"answer", a.answer}});
    for (const AdResult& r : f.adResults)
        j["adResults"].push_back({{"show", r.show}, {"result", r.result}});
    return j;
}

// One element of "frames" (a frame and how many times it repeats); dt carries
// the previous frame's time in and this one's out.
bool DecodeFrame(const json& j, const std::string& where, float& dt, ReplayFrame& out,
                 long long& repeat, std::string& error) {
    if (!j.is_object()) {
        error = where + "must be an object";
        return false;
    }
    out = {};
    repeat = 1;
    // Walks the fields the entry has, not a list of expected ones: all are optional, and a
    // misspelt name is reported instead of ignored.
    for (const auto& [key, value] : j.items()) {
        if (key == "dt") {
            if (!value.is_number() || !(value.get<double>() >= 0) || value.get<double>() > 10) {
                error = where + "\"dt\" must be seconds from 0 to 10";
                return false;
            }
            dt = value.get<float>();
        } else if (key == "events") {
            if (!value.is_array()) {
                error = where + "\"events\" must be an array";
                return false;
            }
            for (size_t i = 0; i < value.size(); ++i) {
                engine::PointerEvent e;
                if (!DecodeEvent(value[i], where + "event " + std::to_string(i) + ": ", e, error))
                    return false;
                out.events.push_back(e);
            }
        } else if (key == "pause") {
            bool valid = value.is_boolean() || value.is_array();
            // For a plain boolean the empty array makes this loop do nothing; for a list, a single
            // element that is not a boolean spoils it.
            for (const json& p : value.is_array() ? value : json::array())
                valid = valid && p.is_boolean();
            if (!valid) {
                error = where + "\"pause\" must be true, false or a list of them";
                return false;
            }
            if (value.is_boolean()) out.pauses.push_back(value.get<bool>());
            for (const json& p : value.is_array() ? value : json::array())
                out.pauses.push_back(p.get<bool>());
        } else if (key == "screen") {
            if (!value.is_array() || value.size() != 2 || !IsWhole(value[0], 1, 16384) ||
                !IsWhole(value[1], 1, 16384)) {
                error = where + "\"screen\" must be [width, height] in pixels";
                return false;
            }
            out.screen = std::pair{value[0].get<int>(), value[1].get<int>()};
        } else if (key == "ads") {
            if (!value.is_array()) {
                error = where + "\"ads\" must be an array";
                return false;
            }
            for (const json& a : value) {
                // A missing number is read as null, which IsWhole refuses, so the [] lookups below
                // find all their keys.
                if (!a.is_object() || !a.contains("ask") || !a["ask"].is_string() ||
                    !IsWhole(a.value("call", json()), 0, 1 << 30) ||
                    !IsWhole(a.value("answer", json()), 0, 1 << 20)) {
                    error = where + "\"ads\" needs {\"ask\": text, \"call\": n, \"answer\": n}";
                    return false;
                }
                out.adAnswers.push_back(
                    {a["ask"].get<std::string>(), a["call"].get<int>(), a["answer"].get<int>()});
            }
        } else if (key == "adResults") {
            if (!value.is_array()) {
                error = where + "\"adResults\" must be an array";
                return false;
            }
            for (const json& r : value) {
                std::string result = r.is_object() ? r.value("result", std::string()) : "";
                if (!r.is_object() || !IsWhole(r.value("show", json()), 0, 1 << 30) ||
                    std::find(std::begin(kResultNames), std::end(kResultNames), result) ==
                        std::end(kResultNames)) {
                    error = where +
                            "\"adResults\" needs {\"show\": n, \"result\": "
                            "\"failed\"|\"skipped\"|\"finished\"}";
                    return false;
                }
                out.adResults.push_back({r["show"].get<int>(), result});
            }
        } else if (key == "repeat") {
            if (!IsWhole(value, 1, static_cast<long long>(Replay::kMaxFrames))) {
                error = where + "\"repeat\" must be a whole number >= 1";
                return false;
            }
            repeat = value.get<long long>();
        } else {
            error = where + "unknown field \"" + key + "\"";
            return false;
        }
    }
    // Set after the loop, so that an entry without "dt" gets the time carried in from the entry
    // before it.
    out.dt = dt;
    return true;
}

// Its own copy of dt runs through the entries as the current frame time. With {"dt": 0.02,
// "repeat": 3} followed by {}, the result is four frames of 0.02 seconds.
bool DecodeFrames(const json& frames, float dt, std::vector<ReplayFrame>& out, std::string& error) {
    if (!frames.is_array()) {
        error = "\"frames\" must be an array";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < frames.size(); ++i) {
        ReplayFrame frame;
        long long repeat = 1;
        if (!DecodeFrame(frames[i], "frame entry " + std::to_string(i) + ": ", dt, frame, repeat,
                         error))
            return false;
        // Checked before the insert, so that a short file with large repeats cannot make the list
        // grow past the limit first.
        if (out.size() + static_cast<size_t>(repeat) > Replay::kMaxFrames) {
            error = "more than " + std::to_string(Replay::kMaxFrames) + " frames";
            return false;
        }
        out.insert(out.end(), static_cast<size_t>(repeat), frame);
    }
    return true;
}

}  // namespace

// This is 64-bit FNV-1a: each byte is mixed in with xor before the multiplication, and overflow
// wraps as the hash expects. The result is 16 hex digits, padded with zeros, behind a prefix that
// names the method.
std::string SceneHash(std::string_view bytes) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : bytes) {
        // Through unsigned char, because a negative char would be sign-extended and change the
        // upper bits of the hash as well.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("fnv1a64:") + text;
}

// Holds back the latest frame and counts its repeats, since a line can be written only when the
// run is over. Adding A, A, B leaves one line for A with "repeat":2 and B pending with a count of
// 1.
void ReplayFrameText::Add(const ReplayFrame& frame) {
    if (count_ > 0 && frame == pending_) {
        ++count_;
        return;
    }
    Flush();
    pending_ = frame;
    count_ = 1;
}

void ReplayFrameText::Flush() {
    if (count_ == 0) return;
    // The separator goes in front of a line, so the text never ends in a comma and starts on a
    // line of its own.
    lines_ += lines_.empty() ? "\n" : ",\n";
    lines_ += PendingLine();
    written_ += count_;
    // Remembered for PendingLine, which leaves out a dt equal to that of the line before.
    lastDt_ = pending_.dt;
    count_ = 0;
}

// Changes no state, so a run still being counted can be written out and counted further. The first
// line always has its dt, which DecodeReplay insists on; later ones have it when it changed.
std::string ReplayFrameText::PendingLine() const {
    ordered_json j = EncodeFrame(pending_, written_ == 0 || lastDt_ != pending_.dt);
    if (count_ > 1) j["repeat"] = count_;
    return j.dump();
}

std::string EncodeReplay(const Replay& r, const ReplayFrameText& frames) {
    ordered_json doc;
    doc["version"] = Replay::kVersion;
    doc["seed"] = r.seed;
    doc["scene"] = r.scene;
    doc["sceneHash"] = r.sceneHash;
    doc["screen"] = {r.screenWidth, r.screenHeight};
    doc["dev"] = r.dev;
    // The preferences come as JSON text and are parsed, so that they sit in the header as a value
    // and not as a quoted string.
    doc["prefs"] = json::parse(engine::EncodePreferences(r.prefs));
    doc["runFrom"] = r.runFrom;
    doc["result"] = r.result;
    std::string out = doc.dump();
    // Takes off the closing brace of the header so that "frames" can follow as its last field. The
    // lines are appended as text, which keeps one entry per line and avoids building the frames as
    // JSON again.
    out.pop_back();
    out += ",\n\"frames\":[";
    out += frames.lines_;
    // The unfinished run is not in lines_ yet. It is added to the output only, which leaves the
    // collector as it was, ready for more frames.
    if (frames.count_ > 0) {
        out += frames.lines_.empty() ? "\n" : ",\n";
        out += frames.PendingLine();
    }
    out += "\n]}\n";
    return out;
}

std::string EncodeReplay(const Replay& r) {
    ReplayFrameText frames;
    for (const ReplayFrame& f : r.frames) frames.Add(f);
    return EncodeReplay(r, frames);
}

// Checks from the outside in: JSON, the marks of a replay, the version, the header, the
// preferences, then the frames. Everything is gathered in a local Replay, so out keeps its old
// content when a check fails.
bool DecodeReplay(std::string_view text, Replay& out, std::string& error) {
    engine::OrderedJsonReading reading = engine::ReadOrderedJsonText(text, "replay", kReplayLimits);
    if (!reading.ok()) {
        error = (reading.problem == engine::InputProblem::Syntax
                     ? "not a replay: not valid JSON, damaged or cut short ("
                     : "not a replay (") +
                reading.error + ")";
        return false;
    }
    const json& doc = reading.value;
    if (!doc.is_object() || !doc.contains("version") || !doc.contains("frames")) {
        error = "not a replay: it has no \"version\" and \"frames\"";
        return false;
    }
    // Comes before the header checks, so that a file of another format version is reported as that
    // and not as damaged.
    if (!IsWhole(doc["version"], 0, 1 << 30) || doc["version"].get<int>() != Replay::kVersion) {
        error = "a replay of format version " + doc["version"].dump() +
                "; this game reads version " + std::to_string(Replay::kVersion);
        return false;
    }
    // Looking up a missing key with [] on a const JSON object is undefined, so all of them are
    // confirmed before the type checks below use it.
    for (const char* key :
         {"seed", "scene", "sceneHash", "screen", "dev", "prefs", "runFrom", "result"}) {
        if (!doc.contains(key)) {
            error = std::string("damaged replay: \"") + key + "\" is missing";
            return false;
        }
    }
    Replay r;
    const json& screen = doc["screen"];
    if (!IsWhole(doc["seed"], 0, std::numeric_limits<long long>::max()) ||
        !doc["scene"].is_string() || !doc["sceneHash"].is_string() || !doc["dev"].is_boolean() ||
        !screen.is_array() || screen.size() != 2 || !IsWhole(screen[0], 1, 16384) ||
        !IsWhole(screen[1], 1, 16384) || !IsWhole(doc["runFrom"], 0, 1 << 30) ||
        !doc["result"].is_object()) {
        error = "damaged replay: a header field has the wrong type";
        return false;
    }
    r.seed = doc["seed"].get<uint64_t>();
    r.scene = doc["scene"].get<std::string>();
    r.sceneHash = doc["sceneHash"].get<std::string>();
    r.screenWidth = screen[0].get<int>();
    r.screenHeight = screen[1].get<int>();
    r.dev = doc["dev"].get<bool>();
    r.runFrom = doc["runFrom"].get<int>();
    r.result = doc["result"];
    engine::DecodedPreferences prefs = engine::DecodePreferences(doc["prefs"].dump());
    if (!prefs.ok) {
        error = "damaged replay: its preferences: " + prefs.problem;
        return false;
    }
    r.prefs = std::move(prefs.values);
    // The 1/60 is just a starting value: the next check demands a dt in the first entry, so no
    // accepted replay contains a frame time that was assumed.
    if (!DecodeFrames(doc["frames"], 1.0f / 60.0f, r.frames, error)) {
        error = "damaged replay: " + error;
        return false;
    }
    // The order matters: if there are frames, there is a first entry to look into.
    if (r.frames.empty() || !doc["frames"][0].contains("dt")) {
        error = "damaged replay: it needs frames, the first with its \"dt\"";
        return false;
    }
    out = std::move(r);
    return true;
}

bool ParsePointerScript(const std::string& text, std::vector<ScriptedPointerEvent>& out,
                        std::string& error) {
    engine::OrderedJsonReading reading = engine::ReadOrderedJsonText(text, "input", kReplayLimits);
    if (!reading.ok()) {
        error = reading.error;
        return false;
    }
    const json& doc = reading.value;
    if (!doc.is_array()) {
        error = "the input file must be a JSON array of pointer events";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& e = doc[i];
        std::string where = "input event " + std::to_string(i) + ": ";
        if (!e.is_object() || !e.contains("frame")) {
            error = where + "needs \"frame\" and \"type\"";
            return false;
        }
        if (!IsWhole(e["frame"], 0, std::numeric_limits<long long>::max())) {
            error = where + "\"frame\" must be a whole number >= 0";
            return false;
        }
        ScriptedPointerEvent s;
        // Capped at 2^30 so that the number fits an int and DecodeRunnerInput can add 1 to it
        // without overflow.
        s.frame = static_cast<int>(std::min<long long>(e["frame"].get<long long>(), 1 << 30));
        if (!DecodeEvent(e, where, s.event, error)) return false;
        out.push_back(s);
    }
    // Events may be listed in any frame order. The sort is stable, so that a down and an up in the
    // same frame stay in the order of the file.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    return true;
}

// Takes two forms. An object with "frames" sets the length of the run itself, with dt for entries
// before the first one that has its own; an array of pointer events leaves the length to the
// frames argument. count is the length of the run, and for an event list out can be shorter than
// that.
bool DecodeRunnerInput(std::string_view text, float dt, int frames, std::vector<ReplayFrame>& out,
                       int& count, std::string& error) {
    engine::OrderedJsonReading reading = engine::ReadOrderedJsonText(text, "input", kReplayLimits);
    if (!reading.ok()) {
        error = reading.error;
        return false;
    }
    const json& doc = reading.value;
    if (doc.is_object()) {
        // The version is optional here, but if given it has to match.
        if (doc.contains("version") && doc["version"] != Replay::kVersion) {
            error = "input format version " + doc["version"].dump() + " is not " +
                    std::to_string(Replay::kVersion);
            return false;
        }
        if (!doc.contains("frames")) {
            error = "the input object needs \"frames\"";
            return false;
        }
        if (!DecodeFrames(doc["frames"], dt, out, error)) return false;
        count = static_cast<int>(out.size());
        return true;
    }
    if (!doc.is_array()) {
        error =
            "the input file must be a JSON array of pointer events or an object with "
            "\"frames\"";
        return false;
    }
    std::vector<ScriptedPointerEvent> script;
    if (!ParsePointerScript(std::string(text), script, error)) return false;
    count = std::max(frames, 0);
    // Frames are built only up to the last event: with 600 frames and the last event in frame 9,
    // used is 10 and count 600. An event in frame 700 would make used 600, and the loop below
    // drops it.
    int used = script.empty() ? 0 : std::min(script.back().frame + 1, count);
    if (static_cast<size_t>(used) > Replay::kMaxFrames) {
        error = "an event in frame " + std::to_string(used - 1) + ": events go up to frame " +
                std::to_string(Replay::kMaxFrames - 1);
        return false;
    }
    out.assign(static_cast<size_t>(used), ReplayFrame{dt});
    for (const ScriptedPointerEvent& s : script)
        if (s.frame < used) out[static_cast<size_t>(s.frame)].events.push_back(s.event);
    return true;
}
