/*
 * Turns the argument list into a Command, or into an error text and nullopt at the first problem.
 * ParseCommandLine works in stages: it takes out --assets, lets the first remaining word choose
 * the form, reads the flags into RunOptions, and last checks combinations that depend on several
 * flags. The check, capture, simulate and help forms return before the flag loop. Flags are not
 * tied to a form, so the loop accepts one even where the chosen form has no use for it.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// Accepts only a complete number: from_chars skips no leading spaces and takes no plus sign, and
// the end check refuses trailing text, so "12x" fails. Empty or overflowing text fails through the
// error code.
bool ParseInt(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

// std::stof throws when there is no number or it is out of range; both become false here. The
// count of used characters refuses trailing text such as "0.5s".
bool ParseFloat(const std::string& text, float& out) {
    try {
        size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

std::string UsageText() {
    return "usage:\n"
           "  fingerfall [--scene FILE] [--dev] [--log] [--report FILE] [--quit-after N]\n"
           "  fingerfall run --headless [--scene FILE] [--seed N] [--screen WxH] [--dt SECONDS]\n"
           "                 [--frames N] [--input FILE] [--prefs DIR] [--dev] [--log]\n"
           "                 [--screenshot FRAME:FILE]...\n"
           "  fingerfall run --headless --replay FILE [--scene FILE] [--log] [--screenshot ...]\n"
           "  fingerfall replay FILE [--scene FILE] [--log] [--quit-after N]\n"
           "  fingerfall check SCENE\n"
           "  fingerfall capture SCENE\n"
           "  fingerfall simulate [OPTIONS]   (fingerfall simulate --help)\n"
           "every form also takes --assets DIR (the game's scenes, settings and font)\n";
}

std::optional<Command> ParseCommandLine(const std::vector<std::string>& given, std::string& error) {
    Command cmd;
    std::vector<std::string> args;
    // This pass runs first so that --assets may stand anywhere without upsetting the positional
    // checks below: "check a.json --assets d" still leaves exactly two arguments. It also keeps
    // the flag out of the simulate arguments.
    for (size_t k = 0; k < given.size(); ++k) {
        if (given[k] != "--assets") {
            args.push_back(given[k]);
        } else if (k + 1 < given.size()) {
            cmd.run.assetFolder = given[++k];
        } else {
            error = "--assets needs a value";
            return std::nullopt;
        }
    }
    size_t i = 0;
    // A first word that matches no form leaves the kind at Play and i at 0, so the flag loop reads
    // it and reports it if it is unknown.
    if (i < args.size()) {
        const std::string& first = args[i];
        if (first == "run") {
            cmd.kind = Command::Kind::Run;
            ++i;
        } else if (first == "replay") {
            cmd.kind = Command::Kind::Replay;
            // A flag right after "replay" means the file was left out, since the file has to come
            // first.
            if (args.size() < 2 || args[1].starts_with("--")) {
                error = "replay needs the replay file";
                return std::nullopt;
            }
            cmd.run.replayFile = args[1];
            i = 2;
        } else if (first == "check" || first == "capture") {
            cmd.kind = first == "check" ? Command::Kind::Check : Command::Kind::Capture;
            if (args.size() != 2) {
                error = first + " takes exactly one scene file";
                return std::nullopt;
            }
            cmd.scenePath = args[1];
            return cmd;
        } else if (first == "simulate") {
            cmd.kind = Command::Kind::Simulate;
            // Passed on unread, so mistakes in these arguments are not reported here.
            cmd.toolArgs.assign(args.begin() + 1, args.end());
            return cmd;
        } else if (first == "--help" || first == "-h" || first == "help") {
            cmd.kind = Command::Kind::Help;
            return cmd;
        }
    }
    RunOptions& o = cmd.run;
    // Moves i onto the value, and the loop's own increment then steps past it. The value is taken
    // as it stands, even if it looks like a flag: "--scene --dev" names a scene "--dev". The
    // pointer stays valid because args no longer changes.
    auto value = [&](const std::string& flag) -> const std::string* {
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    // When a flag is repeated the last value wins, except for --screenshot, which collects every
    // one.
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        long long n = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dev") {
            o.dev = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--scene" || a == "--input" || a == "--prefs" || a == "--report" ||
                   a == "--replay") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            (a == "--scene"    ? o.scene
             : a == "--input"  ? o.inputFile
             : a == "--prefs"  ? o.prefsDir
             : a == "--replay" ? o.replayFile
                               : o.report) = *v;
        } else if (a == "--seed") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            if (!ParseInt(*v, n) || n < 0) {
                error = "--seed needs a whole number >= 0, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.seed = static_cast<uint64_t>(n);
        } else if (a == "--frames" || a == "--quit-after") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            // The upper bound also keeps the cast to int below from overflowing.
            if (!ParseInt(*v, n) || n < 0 || n > 100000000) {
                error = a + " needs a whole number >= 0, got \"" + *v + "\"";
                return std::nullopt;
            }
            (a == "--frames" ? o.frames : o.quitAfterFrames) = static_cast<int>(n);
        } else if (a == "--screenshot") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            // Splitting at the first colon lets the file name contain others: "120:C:/a.png" gives
            // frame 120 and "C:/a.png". An empty file name is refused.
            size_t colon = v->find(':');
            if (colon == std::string::npos || !ParseInt(v->substr(0, colon), n) || n < 0 ||
                colon + 1 >= v->size()) {
                error = "--screenshot needs FRAME:FILE, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.screenshots.emplace_back(static_cast<int>(n), v->substr(colon + 1));
        } else if (a == "--dt") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            // Written as !(dt > 0) so that "nan", which std::stof accepts, is refused too. The
            // limit of 10 also shuts out "inf".
            if (!ParseFloat(*v, o.dt) || !(o.dt > 0) || o.dt > 10) {
                error = "--dt needs seconds > 0, got \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--screen") {
            const std::string* v = value(a);
            if (!v) return std::nullopt;
            size_t x = v->find('x');
            long long w = 0, h = 0;
            // The test for a missing 'x' must come first, as the substr calls rely on its
            // position. "1080x1920" gives 1080 and 1920; "1080x1920x2" fails because the second
            // part is not a whole number.
            if (x == std::string::npos || !ParseInt(v->substr(0, x), w) ||
                !ParseInt(v->substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--screen needs WIDTHxHEIGHT in pixels, got \"" + *v + "\"";
                return std::nullopt;
            }
            o.screenWidth = static_cast<int>(w);
            o.screenHeight = static_cast<int>(h);
        } else {
            error = "unknown argument \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because the two flags may come in either order, and because the
    // replay command fills replayFile without a flag.
    if (!o.replayFile.empty() && !o.inputFile.empty()) {
        error = "--replay and --input cannot be combined (a replay holds its own input)";
        return std::nullopt;
    }
    if (cmd.kind == Command::Kind::Run && !o.headless) {
        error = "run needs --headless (the window is the plain fingerfall command)";
        return std::nullopt;
    }
    return cmd;
}
