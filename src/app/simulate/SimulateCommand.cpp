/*
 * Turns the options into a batch of numbered jobs and the answers into report files. The entry
 * point makes the output folder, then hands over to the bot runs or to the fairness checks. Both
 * work alike: a job derives its whole setup from its index and returns one line of text, RunJobs
 * hands the line back with that index, and the result goes into the slot of that index, so the
 * order of finishing does not show in the reports. The reports are written after the last job has
 * answered, while saved inputs come from the jobs themselves and can exist even when the command
 * fails.
 */
#include "app/simulate/SimulateCommand.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/simulate/BotRun.h"
#include "app/simulate/FairnessCheck.h"
#include "app/simulate/JobPool.h"
#include "app/simulate/Summary.h"
#include "app/simulate/SurvivalPlot.h"
#include "engine/Engine.h"
#include "engine/media/Camera.h"

namespace {

namespace fs = std::filesystem;

// The terminal line that shows how far the work is.
class Progress {
  public:
    Progress(std::ostream& err, bool quiet, size_t total, const char* what)
        : err_(err),
          quiet_(quiet),
          total_(total),
          what_(what),
          start_(std::chrono::steady_clock::now()) {}
    // Draws at most one line per 200 ms, except that the final count is let through so the line
    // ends complete. The time left assumes the rest goes at the average pace so far: 20 of 100
    // done in 10 s gives 10 * 80 / 20 = 40 s.
    void Done(size_t count) {
        if (quiet_) return;
        auto now = std::chrono::steady_clock::now();
        if (count < total_ && now - shown_ < std::chrono::milliseconds(200)) return;
        shown_ = now;
        double elapsed = std::chrono::duration<double>(now - start_).count();
        double left = count ? elapsed * double(total_ - count) / double(count) : 0;
        char text[160];
        // The carriage return redraws over the previous text, and the trailing spaces cover what a
        // longer previous line would leave behind. The line break comes with the last count.
        std::snprintf(text, sizeof text, "\rsimulate: %zu/%zu %s, %.0f s, about %.0f s left   ",
                      count, total_, what_, elapsed, left);
        err_ << text << (count == total_ ? "\n" : "") << std::flush;
    }

  private:
    std::ostream& err_;
    bool quiet_;
    size_t total_;
    // Kept as a bare pointer, so the text must outlive this object; the callers pass literals.
    const char* what_;
    std::chrono::steady_clock::time_point start_, shown_{};
};

// Seed is a parameter because it is what differs between jobs. The step length is not an option
// and stays at the default of GameSetup.
GameSetup SetupFor(const SimulateOptions& o, uint64_t seed) {
    GameSetup s;
    s.assetFolder = o.assetFolder;
    s.scenePath = o.scene;
    s.seed = seed;
    s.screenWidth = o.screenWidth;
    s.screenHeight = o.screenHeight;
    return s;
}

bool WriteFile(const fs::path& path, const std::string& text, std::ostream& err) {
    // Binary mode keeps the line ends as '\n' on every platform.
    std::ofstream file(path, std::ios::binary);
    file << text;
    // Flushing before the test brings out errors of text still in the buffer. A file that could
    // not be opened fails here too, since the stream is already in its failed state.
    if (!file.flush()) {
        err << "cannot write \"" << path.string() << "\"\n";
        return false;
    }
    return true;
}

int SimulateRuns(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
    std::vector<int> delays = o.delaysMs;
    // Sorted and without duplicates, because a delay given twice would play the same seeds twice
    // and count them double in the summary.
    std::sort(delays.begin(), delays.end());
    delays.erase(std::unique(delays.begin(), delays.end()), delays.end());
    const size_t runs = size_t(o.runs());
    const size_t count = delays.size() * runs;
    // Made once before the jobs start, since the jobs just open files in it.
    if (o.saveInputs) fs::create_directories(fs::path(o.out) / "inputs");
    auto job = [&](size_t i) -> std::string {
        BotRunSettings s;
        // The index runs through the seeds of one delay, then goes on to the next delay. With 100
        // seeds from 1 and delays 0, 150, 250, job 230 gets delay 230 / 100 = 2, so 250 ms, and
        // seed 1 + 230 % 100 = 31.
        s.setup = SetupFor(o, o.firstSeed + i % runs);
        s.bot.delaySeconds = float(delays[i / runs]) / 1000.0f;
        s.bot.speedPixelsPerSecond = o.speed;
        s.capSeconds = o.seconds;
        s.takeContinues = o.takeContinues;
        BotRunResult r = RunBot(s);
        if (!r.error.empty()) return "error " + r.error;
        if (o.saveInputs) {
            // Seed and delay together are unique to a job, so two jobs do not write the same file.
            std::string name = "seed-" + std::to_string(r.record.seed) + "-delay-" +
                               std::to_string(r.record.delayMs) + ".json";
            std::ofstream(fs::path(o.out) / "inputs" / name) << PointerScriptJson(r.events);
        }
        return ToCsvLine(r.record);
    };
    // Sized up front so that each line can be parsed straight into its own place, whatever order
    // the jobs finish in.
    std::vector<RunRecord> records(count);
    std::vector<std::string> errors;
    size_t finished = 0;
    Progress progress(err, o.quiet, count, "runs");
    std::string why;
    bool ok = RunJobs(
        count, o.jobs, job,
        [&](size_t i, const std::string& line) {
            std::string bad;
            // A failed job answers with this prefix instead of a CSV line; the six characters are
            // cut off again before the message is kept. A line that does not parse counts as an
            // error as well, and the remaining jobs still run on.
            if (line.rfind("error ", 0) == 0)
                errors.push_back(line.substr(6));
            else if (!ParseCsvLine(line, records[i], bad))
                errors.push_back("run " + std::to_string(i) + ": " + bad);
            progress.Done(++finished);
        },
        why);
    // Both conditions matter: a missing answer would leave a default RunRecord in its slot, which
    // would pass for a run that lived to the cap.
    if (!ok || finished != count) {
        err << "simulate: " << (why.empty() ? "some runs did not finish" : why) << '\n';
        return 1;
    }
    // One failed run fails the whole command before any report is written, so the statistics do
    // not rest on a partial batch. The message shown is the first received, not the one with the
    // lowest index.
    if (!errors.empty()) {
        err << "simulate: " << errors.front() << '\n';
        return 1;
    }
    std::string csv = CsvHeader() + '\n';
    for (const RunRecord& r : records) csv += ToCsvLine(r) + '\n';
    std::string summary = SummaryText(Summarise(records));
    fs::path dir(o.out);
    // The writes stop at the first failure; files written before it stay in the folder.
    if (!WriteFile(dir / "runs.csv", csv, err) || !WriteFile(dir / "summary.txt", summary, err) ||
        !WriteFile(dir / "survival.svg", SurvivalSvg(records, o.seconds), err))
        return 1;
    out << summary << "\nwrote " << (dir / "runs.csv").string() << ", "
        << (dir / "summary.txt").string() << ", " << (dir / "survival.svg").string() << '\n';
    return 0;
}

// The camera's viewport in pixels on the simulated screen.
engine::Rect PicturePixels(const SimulateOptions& o) {
    // A throwaway game, built and stepped once just to ask its camera. If the session cannot
    // start, the answer is an empty rectangle without a message, which is why CheckFair probes for
    // errors first.
    SimulatedGame game(SetupFor(o, o.firstSeed));
    if (!game.errors().empty()) return {};
    game.Step();
    return engine::Camera::Main(game.engine().scene())->PixelRect();
}

std::string Point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

int CheckFair(const SimulateOptions& o, std::ostream& out, std::ostream& err) {
    {
        // Starts one session to report setup errors once instead of from every job. The inner
        // block ends its life before PicturePixels builds the next game, so the two do not
        // overlap; the game's controller is reached through a static instance.
        SimulatedGame probe(SetupFor(o, o.firstSeed));
        if (!probe.errors().empty()) {
            for (const std::string& e : probe.errors()) err << e << '\n';
            return 1;
        }
    }
    fs::path shots = fs::path(o.out) / "screenshots";
    fs::create_directories(shots);
    std::vector<engine::Vec2> points =
        StillFingerPoints(o.screenWidth, o.screenHeight, PicturePixels(o), o.stillStep);
    const size_t seeds = size_t(o.runs());
    const size_t count = points.size() + seeds;
    // One line per job: "still OUTCOME SECONDS KILLER" or "perfect FORCED FRAME SECONDS TIGHTEST".
    auto job = [&](size_t i) -> std::string {
        char text[256];
        // The first points.size() jobs are still fingers, all on the first seed; the rest are
        // perfect players, one per seed.
        if (i < points.size()) {
            engine::Vec2 p = points[i];
            std::string shot = (shots / ("still-" + std::to_string(int(p.x)) + "x" +
                                         std::to_string(int(p.y)) + ".png"))
                                   .string();
            StillFingerResult r = RunStillFinger(SetupFor(o, o.firstSeed), p, o.stillSeconds, shot);
            // The dash keeps the line at four fields when no piece is named, and the killer comes
            // last so that truncation would cut it before the numbers.
            std::snprintf(text, sizeof text, "still %d %.3f %s", int(r.outcome), r.seconds,
                          r.killer.empty() ? "-" : r.killer.c_str());
            return text;
        }
        // With 400 points and first seed 1, job 405 plays seed 1 + (405 - 400) = 6.
        uint64_t seed = o.firstSeed + (i - points.size());
        std::string shot = (shots / ("forced-seed-" + std::to_string(seed) + ".png")).string();
        PerfectPlayerResult r =
            RunPerfectPlayer(SetupFor(o, seed), o.speed, o.seconds, o.gridCell, shot);
        if (!r.error.empty()) return "error " + r.error;
        std::snprintf(text, sizeof text, "perfect %d %d %.3f %.5f", int(r.forcedDeath), r.frame,
                      r.seconds, r.tightest);
        return text;
    };
    std::vector<std::string> lines(count);
    size_t finished = 0;
    Progress progress(err, o.quiet, count, "checks");
    std::string why;
    bool ok = RunJobs(
        count, o.jobs, job,
        [&](size_t i, const std::string& line) {
            lines[i] = line;
            progress.Done(++finished);
        },
        why);
    // Same rule as for the runs: an unanswered check would leave an empty line, which the parsing
    // below would read as zeros.
    if (!ok || finished != count) {
        err << "simulate: " << (why.empty() ? "some checks did not finish" : why) << '\n';
        return 1;
    }
    std::ostringstream report;
    int lived = 0, cannotBegin = 0, forced = 0;
    // The tightest share starts at 1, the whole picture, so that the first smaller value replaces
    // it.
    double longestStill = 0, tightest = 1;
    std::string exploits, unreachable, forcedList, stretchEnd;
    // The largest size_t stands for none yet. Adding 1 wraps it to 0, which would match the first
    // point, so the stretch test also asks for i > 0.
    size_t lastUnreachable = size_t(-1);
    for (size_t i = 0; i < points.size(); ++i) {
        std::istringstream in(lines[i]);
        std::string kind, killer;
        int outcome = 0;
        double seconds = 0;
        in >> kind >> outcome >> seconds >> killer;
        // The outcome travels as its integer value and is cast back here, so writer and reader
        // must share the same enum.
        auto kindOf = StillFingerResult::Outcome(outcome);
        if (kindOf == StillFingerResult::Outcome::Lived) {
            ++lived;
            exploits += "  exploit: a finger held at " + Point(points[i]) + " lived " +
                        std::to_string(int(seconds)) + " s; screenshot " +
                        (shots / ("still-" + std::to_string(int(points[i].x)) + "x" +
                                  std::to_string(int(points[i].y)) + ".png"))
                            .string() +
                        "\n";
        } else if (kindOf == StillFingerResult::Outcome::CannotBegin) {
            ++cannotBegin;
            // Neighbours in the list run along one axis: shown as one stretch.
            bool continues = i > 0 && lastUnreachable + 1 == i &&
                             (points[i].x == points[i - 1].x || points[i].y == points[i - 1].y);
            // A new stretch first closes the previous one with its pending end. Points (10, 0),
            // (34, 0), (58, 0) become "(10, 0) to (58, 0)". The test looks just at the point
            // before, so a stretch may turn a corner: after (34, 0), (34, 24) still continues it.
            if (!continues)
                unreachable += stretchEnd + (unreachable.empty() ? " " : ", ") + Point(points[i]);
            stretchEnd = continues ? " to " + Point(points[i]) : "";
            lastUnreachable = i;
        } else {
            // Counts just the fingers that began a run and were hit; those that lived are listed
            // one by one instead.
            longestStill = std::max(longestStill, seconds);
        }
    }
    for (size_t i = points.size(); i < count; ++i) {
        // A perfect player that failed ends the command before fairness.txt is written.
        if (lines[i].rfind("error ", 0) == 0) {
            err << "simulate: " << lines[i].substr(6) << '\n';
            return 1;
        }
        std::istringstream in(lines[i]);
        std::string kind;
        int isForced = 0, frame = 0;
        double seconds = 0, tight = 1;
        in >> kind >> isForced >> frame >> seconds >> tight;
        tightest = std::min(tightest, tight);
        uint64_t seed = o.firstSeed + (i - points.size());
        if (isForced) {
            ++forced;
            forcedList += "  forced death: seed " + std::to_string(seed) + ", frame " +
                          std::to_string(frame) + " (" + std::to_string(int(seconds)) +
                          " s in play); screenshot " +
                          (shots / ("forced-seed-" + std::to_string(seed) + ".png")).string() +
                          "\n";
        }
    }
    report << "Still fingers on " << o.screenWidth << "x" << o.screenHeight << ", seed "
           << o.firstSeed << ", budget " << o.stillSeconds << " s: " << points.size() << " points, "
           << lived << " lived (exploits), " << cannotBegin << " cannot begin a run";
    char longest[64];
    std::snprintf(longest, sizeof longest, "; the longest held %.1f s\n", longestStill);
    report << longest << exploits;
    // The last stretch has no successor to close it, so its pending end is added here.
    if (cannotBegin) report << "  no run begins at:" << unreachable << stretchEnd << "\n";
    char tight[64];
    // The share is a fraction: 0.0123 prints as 1.23%.
    std::snprintf(tight, sizeof tight, "%.2f%%", 100 * tightest);
    report << "Perfect player at " << o.speed << " px/s, seeds " << o.firstSeed << ".."
           << o.lastSeed << ", up to " << o.seconds << " s each: " << forced
           << " forced deaths; the fewest free points left at any frame: " << tight
           << " of the picture\n"
           << forcedList;
    fs::path path = fs::path(o.out) / "fairness.txt";
    if (!WriteFile(path, report.str(), err)) return 1;
    out << report.str() << "wrote " << path.string() << '\n';
    // A finding counts as failure for the exit code, though the report has been written and
    // printed in full. Points that cannot begin a run do not affect it.
    return lived || forced ? 1 : 0;
}

}  // namespace

int SimulateCommand(const SimulateOptions& options, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    // The error_code form reports a bad folder as a message and exit code instead of an exception.
    // A folder that exists already is no error.
    fs::create_directories(options.out, ec);
    if (ec) {
        err << "simulate: cannot make the folder \"" << options.out << "\": " << ec.message()
            << '\n';
        return 2;
    }
    return options.checkFair ? CheckFair(options, out, err) : SimulateRuns(options, out, err);
}
