// The figures of summary.txt, computed from runs.csv.

#include "app/simulate/Summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/simulate/RunRecord.h"
#include "app/simulate/SurvivalPlot.h"

namespace {

// Six runs at two delays; seen_ columns are Group1..Group10.
const char* const kRuns =
    "seed,delay_ms,survival_s,distance,level,killer,death_frame,level2_s,level3_s,level4_s,"
    "seen_Group1,seen_Group2,seen_Group3,seen_Group4,seen_Group5,seen_Group6,seen_Group7,"
    "seen_Group8,seen_Group9,seen_Group10\n"
    "1,0,10.0000,100.0,1,Group5,620,,,,1,1,1,0,1,0,0,0,0,0\n"
    "2,0,60.0000,600.0,2,Group5,3620,50.0000,,,2,2,2,1,2,1,1,1,1,1\n"
    "3,0,120.0000,1200.0,3,,,50.0000,100.0000,,3,3,3,2,3,2,2,2,2,2\n"
    "1,250,20.0000,200.0,1,Group9,1220,,,,1,1,1,0,0,0,0,0,1,0\n"
    "2,250,30.0000,300.0,1,Group5,1820,,,,1,1,1,1,1,0,0,0,1,0\n"
    "3,250,160.0000,1600.0,4,Group1,9620,50.0000,100.0000,150.0000,4,3,3,2,3,2,2,2,2,2\n";

// The CSV text goes through ReadRunsCsv and Summarise, and the result is held against figures
// worked out by hand from the six rows. The size checks are ASSERTs because the loop below indexes
// s.delays directly and would run past a shorter vector.
TEST(SimulationSummary, FiguresComeFromTheCsv) {
    std::istringstream in(kRuns);
    std::vector<RunRecord> runs;
    std::string why;
    ASSERT_TRUE(ReadRunsCsv(in, runs, why)) << why;
    ASSERT_EQ(runs.size(), 6u);
    Summary s = Summarise(runs);
    ASSERT_EQ(s.delays.size(), 2u);

    // One row per delay, in the order Summarise returns them. A run counts as alive when its
    // death_frame is empty, so seed 3 at 0 ms is the single survivor. A level's share is the runs
    // with a time in its column over the runs at that delay: two of three reach level 2 at 0 ms.
    struct Expected {
        int delay, runs, alive;
        double median, p10, p90, level2, level3, level4;
    };
    // Percentiles interpolate between neighbours: p10 of {10, 60, 120} = 10 + 0.2 × 50.
    const Expected table[] = {
        {0, 3, 1, 60, 20, 108, 2 / 3.0, 1 / 3.0, 0},
        {250, 3, 0, 30, 22, 134, 1 / 3.0, 1 / 3.0, 1 / 3.0},
    };
    for (size_t k = 0; k < 2; ++k) {
        const DelaySummary& d = s.delays[k];
        const Expected& e = table[k];
        SCOPED_TRACE(e.delay);
        EXPECT_EQ(d.delayMs, e.delay);
        EXPECT_EQ(d.runs, e.runs);
        EXPECT_EQ(d.alive, e.alive);
        EXPECT_NEAR(d.median, e.median, 1e-9);
        EXPECT_NEAR(d.p10, e.p10, 1e-9);
        EXPECT_NEAR(d.p90, e.p90, 1e-9);
        EXPECT_NEAR(d.reached[0], e.level2, 1e-9);
        EXPECT_NEAR(d.reached[1], e.level3, 1e-9);
        EXPECT_NEAR(d.reached[2], e.level4, 1e-9);
    }

    // Deaths are the rows that name the group as killer, and appearances are the sum of its seen_
    // column: Group5 at 0 ms kills twice and is seen 1 + 2 + 3 = 6 times. Group2 kills nobody but
    // must still have a row.
    struct GroupExpected {
        const char* group;
        int deaths0, seen0, deaths250, seen250;
    };
    const GroupExpected groups[] = {
        {"Group5", 2, 6, 1, 4},
        {"Group1", 0, 6, 1, 6},
        {"Group9", 0, 3, 1, 4},
        {"Group2", 0, 6, 0, 5},
    };
    for (const GroupExpected& g : groups) {
        SCOPED_TRACE(g.group);
        const GroupSummary* row = nullptr;
        for (const GroupSummary& candidate : s.groups)
            if (candidate.group == g.group) row = &candidate;
        // A missing group has to stop the test here, since row is dereferenced next.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->deaths, (std::vector<int>{g.deaths0, g.deaths250}));
        EXPECT_EQ(row->appearances, (std::vector<int>{g.seen0, g.seen250}));
    }
    EXPECT_NEAR(GroupSummary::Per100(3, 10), 30.0, 1e-9);
    // A group that never appeared gives 0, not the NaN of 0 / 0, which would fail this comparison.
    EXPECT_EQ(GroupSummary::Per100(0, 0), 0.0);
    // Group5 leads with 2 + 1 deaths over both delays; Group1 and Group9 have one each.
    std::vector<const GroupSummary*> deadliest = s.Deadliest();
    EXPECT_EQ(deadliest[0]->group, "Group5");
    EXPECT_EQ(deadliest[0]->totalDeaths(), 3);

    std::string text = SummaryText(s);
    // Deaths (per 100 appearances) at 0 ms, at 250 ms, and over all runs.
    EXPECT_NE(text.find("Group5" + std::string(13, ' ') + "2 (33.3)" + std::string(10, ' ') +
                        "1 (25.0)" + std::string(10, ' ') + "3 (30.0)"),
              std::string::npos)
        << text;
}

// Overlapping matches count too, as the search resumes one character after the last hit.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SimulationSummary, ThePlotHasALinePerDelayAndMarksTheLevels) {
    std::istringstream in(kRuns);
    std::vector<RunRecord> runs;
    std::string why;
    ASSERT_TRUE(ReadRunsCsv(in, runs, why)) << why;
    std::string svg = SurvivalSvg(runs, 200);
    EXPECT_EQ(svg.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(Count(svg, "<polyline"), 2u);
    EXPECT_EQ(Count(svg, "ms delay</text>"), 2u);
    for (const char* level : {">level 2<", ">level 3<", ">level 4<"})
        EXPECT_EQ(Count(svg, level), 1u) << level;
    // The 0 ms line ends with one run of three alive: two thirds down the plot (40 + 380 × 2/3).
    size_t line = svg.find("<polyline");
    // Cutting the text at the end of the first polyline keeps a 293.3 elsewhere in the plot from
    // satisfying the check.
    size_t end = svg.find("\"/>", line);
    EXPECT_NE(svg.substr(line, end - line).find(",293.3"), std::string::npos)
        << svg.substr(line, end - line);
}

TEST(SimulationSummary, RecordsSurviveTheCsvAndBadLinesAreNamed) {
    RunRecord r;
    r.seed = 42;
    r.delayMs = 150;
    r.survivalSeconds = 12.5;
    r.distance = 125.25;
    r.level = 2;
    r.killer = "Group10";
    r.deathFrame = 790;
    r.levelSeconds = {50, -1, -1};
    r.appearances = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    RunRecord back;
    std::string why;
    ASSERT_TRUE(ParseCsvLine(ToCsvLine(r), back, why)) << why;
    // Comparing the two lines covers the columns as written; the next two checks read parsed
    // fields directly. A level that was not reached is -1 in the record and must come back as -1.
    EXPECT_EQ(ToCsvLine(back), ToCsvLine(r));
    EXPECT_EQ(back.deathFrame, 790);
    EXPECT_EQ(back.levelSeconds[1], -1);

    std::vector<RunRecord> runs;
    struct Bad {
        std::string text, why;
    };
    const Bad cases[] = {
        {"", "line 1: not the runs header"},
        {"seed,x\n", "line 1: not the runs header"},
        {CsvHeader() + "\n" + ToCsvLine(r) + "\n1,2,3\n", "line 3: expected 20 fields, found 3"},
        {CsvHeader() + "\n1,0,ten,1,1,,,,,,0,0,0,0,0,0,0,0,0,0\n",
         "line 2: a field is not a number"},
    };
    for (const Bad& b : cases) {
        std::istringstream in(b.text);
        EXPECT_FALSE(ReadRunsCsv(in, runs, why));
        EXPECT_EQ(why, b.why);
    }
}

}  // namespace
