/*
 * Reads the command line in one pass from left to right into a SimulateOptions that starts with
 * its defaults. Flags are set at once; any other known option takes the next argument as its
 * value, which must be a complete number or word within its range. The first bad argument ends the
 * parse with a message and no options. A repeated option overwrites the earlier one, except that
 * delays add up.
 */
#include "app/simulate/SimulateOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

// Accepts the text just when the number uses all of it: "12x" stops at the x and fails. Empty
// text, a leading space or plus sign, and values too large for long long fail as well.
bool Whole(const std::string& text, long long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool Real(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    // The test for empty text is needed because strtod then stops at the start, which is also the
    // end. The finite test refuses "inf", "nan" and overflows such as "1e999".
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

std::string SimulateUsage() {
    return "  fingerfall simulate [--scene FILE] [--runs N | --seeds FROM..TO] [--delay "
           "MS[,MS...]]...\n"
           "                     [--speed PX_PER_S] [--seconds S] [--screen WxH] [--continue "
           "no|yes]\n"
           "                     [--jobs N] [--out DIR] [--save-inputs] [--quiet]\n"
           "                     [--check-fair [--still-seconds S] [--still-step PX] [--grid "
           "UNITS]]\n";
}

std::optional<SimulateOptions> ParseSimulateOptions(const std::vector<std::string>& args,
                                                    std::string& error) {
    SimulateOptions o;
    bool delaysGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop index onto the value, so the next round starts after it. The value is
        // taken whatever it looks like, even if it starts with dashes. The reference to the option
        // name stays on the old element, so messages still name the option.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Returns nullopt so that a branch can set the message and leave in one statement.
        auto bad = [&](const std::string& v, const char* wants) {
            error = a + " needs " + wants + ", got \"" + v + "\"";
            return std::nullopt;
        };
        long long n = 0;
        double x = 0;
        if (a == "--check-fair" || a == "--save-inputs" || a == "--quiet") {
            (a == "--check-fair"    ? o.checkFair
             : a == "--save-inputs" ? o.saveInputs
                                    : o.quiet) = true;
            continue;
        }
        static const char* const kValued[] = {
            "--scene", "--out",     "--runs",          "--seeds", "--delay",
            "--speed", "--seconds", "--still-seconds", "--grid",  "--still-step",
            "--jobs",  "--screen",  "--continue"};
        // Checked before the value is fetched, so a misspelt last option is reported as unknown,
        // not as lacking a value. A name in this list needs a branch below, or its value would be
        // swallowed without effect.
        if (std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued)) {
            error = "unknown simulate argument \"" + a + "\"";
            return std::nullopt;
        }
        const std::string* v = value();
        if (!v) return std::nullopt;
        if (a == "--scene") {
            o.scene = *v;
        } else if (a == "--out") {
            if (v->empty()) return bad(*v, "a folder");
            o.out = *v;
        } else if (a == "--runs") {
            // Shares the seed range with --seeds, so the later of the two wins: 50 runs means
            // seeds 1 to 50.
            if (!Whole(*v, n) || n < 1 || n > 10000000) return bad(*v, "a whole number >= 1");
            o.firstSeed = 1;
            o.lastSeed = uint64_t(n);
        } else if (a == "--seeds") {
            size_t dots = v->find("..");
            long long from = 0, to = 0;
            // The signs and order are checked before the subtraction, so it cannot overflow. The
            // last test allows at most 10000000 seeds, the same cap as --runs. "5..9" gives five
            // runs.
            if (dots == std::string::npos || !Whole(v->substr(0, dots), from) ||
                !Whole(v->substr(dots + 2), to) || from < 0 || to < from || to - from >= 10000000)
                return bad(*v, "FROM..TO with 0 <= FROM <= TO");
            o.firstSeed = uint64_t(from);
            o.lastSeed = uint64_t(to);
        } else if (a == "--delay") {
            // The first --delay replaces the default list and later ones extend it: "--delay 100
            // --delay 200,300" gives 100, 200, 300.
            if (!delaysGiven) o.delaysMs.clear();
            delaysGiven = true;
            size_t start = 0;
            for (;;) {
                size_t comma = v->find(',', start);
                // For the last part comma is npos, and the resulting huge length is clipped by
                // substr to the end of the text. An empty part, as in "100,,200" or after a
                // trailing comma, is refused by Whole.
                std::string part = v->substr(start, comma - start);
                if (!Whole(part, n) || n < 0 || n > 10000)
                    return bad(*v, "milliseconds 0..10000, separated by commas");
                o.delaysMs.push_back(int(n));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else if (a == "--speed") {
            if (!Real(*v, x) || x <= 0 || x > 1e6) return bad(*v, "pixels per second > 0");
            o.speed = float(x);
        } else if (a == "--seconds" || a == "--still-seconds") {
            if (!Real(*v, x) || x <= 0 || x > 1e6) return bad(*v, "seconds > 0");
            (a == "--seconds" ? o.seconds : o.stillSeconds) = x;
        } else if (a == "--grid") {
            if (!Real(*v, x) || x < 0.01 || x > 1) return bad(*v, "world units 0.01..1");
            o.gridCell = float(x);
        } else if (a == "--still-step" || a == "--jobs") {
            if (!Whole(*v, n) || n < 1 || n > 4096) return bad(*v, "a whole number 1..4096");
            (a == "--jobs" ? o.jobs : o.stillStep) = int(n);
        } else if (a == "--screen") {
            size_t cross = v->find('x');
            long long w = 0, h = 0;
            // Splits at the first x; in "1x2x3" the rest "2x3" is no whole number and is refused.
            if (cross == std::string::npos || !Whole(v->substr(0, cross), w) ||
                !Whole(v->substr(cross + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return bad(*v, "WIDTHxHEIGHT in pixels");
            o.screenWidth = int(w);
            o.screenHeight = int(h);
        } else if (a == "--continue") {
            if (*v != "yes" && *v != "no") return bad(*v, "yes or no");
            o.takeContinues = *v == "yes";
        }
    }
    return o;
}
