/*
 * Condenses run records into statistics per delay and per group, and lays them out as a text
 * table. Summarise sorts the runs by delay and gives each delay a column; the same column number
 * indexes the delay list and the deaths and appearances of each group, so the three must stay in
 * step. SummaryText then prints the delays as rows, followed by the groups with one column per
 * delay and a total.
 */
#include "app/simulate/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

int GroupSummary::totalDeaths() const {
    int n = 0;
    for (int d : deaths) n += d;
    return n;
}

int GroupSummary::totalAppearances() const {
    int n = 0;
    for (int a : appearances) n += a;
    return n;
}

double GroupSummary::Per100(int deaths, int appearances) {
    // Zero appearances give 0 instead of a division by zero; 3 deaths in 40 appearances give 7.5.
    return appearances > 0 ? 100.0 * deaths / appearances : 0.0;
}

std::vector<const GroupSummary*> Summary::Deadliest() const {
    std::vector<const GroupSummary*> out;
    for (const GroupSummary& g : groups) out.push_back(&g);
    // Sorts by number of deaths, not by rate; the stable sort leaves ties in group order. The
    // pointers lead into this Summary and last as long as its groups stay unchanged.
    std::stable_sort(out.begin(), out.end(), [](const GroupSummary* a, const GroupSummary* b) {
        return a->totalDeaths() > b->totalDeaths();
    });
    return out;
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // Interpolates between neighbours: for 10, 20, 30, 40 and p 0.5 the position is 1.5, giving 20
    // + 10 * 0.5 = 25. At p 1 the upper index is held at the last value.
    double at = std::clamp(p, 0.0, 1.0) * double(values.size() - 1);
    size_t lo = size_t(std::floor(at));
    size_t hi = std::min(lo + 1, values.size() - 1);
    return values[lo] + (values[hi] - values[lo]) * (at - double(lo));
}

Summary Summarise(const std::vector<RunRecord>& runs) {
    // The map yields the delays in ascending order, which fixes the order of the columns.
    std::map<int, std::vector<const RunRecord*>> byDelay;
    for (const RunRecord& r : runs) byDelay[r.delayMs].push_back(&r);
    Summary s;
    for (int g = 1; g <= 10; ++g) {
        GroupSummary row;
        // Must match the killer tag of the records exactly, as deaths are matched by this text.
        row.group = "Group" + std::to_string(g);
        row.deaths.assign(byDelay.size(), 0);
        row.appearances.assign(byDelay.size(), 0);
        s.groups.push_back(row);
    }
    size_t column = 0;
    for (const auto& [delay, list] : byDelay) {
        DelaySummary d;
        d.delayMs = delay;
        d.runs = int(list.size());
        std::vector<double> survival;
        for (const RunRecord* r : list) {
            survival.push_back(r->survivalSeconds);
            if (r->deathFrame < 0) ++d.alive;
            // Shares are cumulative: a run that reached level 3 counts for levels 2 and 3, each
            // time with 1 / runs.
            for (int level = 2; level <= 4; ++level)
                if (r->level >= level) d.reached[size_t(level - 2)] += 1.0 / double(list.size());
            for (size_t g = 0; g < 10; ++g) {
                s.groups[g].appearances[column] += r->appearances[g];
                // A run that lived, or whose killer is no known group, adds no death here.
                if (r->killer == s.groups[g].group) ++s.groups[g].deaths[column];
            }
        }
        d.median = Percentile(survival, 0.5);
        d.p10 = Percentile(survival, 0.1);
        d.p90 = Percentile(survival, 0.9);
        s.delays.push_back(d);
        ++column;
    }
    return s;
}

namespace {

std::string Format(const char* pattern, double a) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a);
    return text;
}

std::string Pad(std::string text, size_t width) {
    // Aligns to the right; text wider than the column is not cut and pushes the rest along.
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

}  // namespace

std::string SummaryText(const Summary& s) {
    std::string out = "Survival (seconds in play)\n";
    out += "  delay ms   runs  lived   median      p10      p90  level 2  level 3  level 4\n";
    for (const DelaySummary& d : s.delays) {
        out += Pad(std::to_string(d.delayMs), 10) + Pad(std::to_string(d.runs), 7) +
               Pad(std::to_string(d.alive), 7) + Pad(Format("%.1f", d.median), 9) +
               Pad(Format("%.1f", d.p10), 9) + Pad(Format("%.1f", d.p90), 9);
        for (double share : d.reached) out += Pad(Format("%.0f%%", 100 * share), 9);
        out += '\n';
    }
    out += "\nDeaths per group (and per 100 appearances of the group), deadliest first\n";
    out += "  group    ";
    for (const DelaySummary& d : s.delays) out += Pad(std::to_string(d.delayMs) + " ms", 18);
    out += Pad("all", 18) + "\n";
    for (const GroupSummary* g : s.Deadliest()) {
        // The limit of 9 keeps the unsigned subtraction from wrapping around on a longer name.
        out += "  " + g->group + std::string(9 - std::min<size_t>(9, g->group.size()), ' ');
        auto cell = [](int deaths, int appearances) {
            return Pad(std::to_string(deaths) + " (" +
                           Format("%.1f", GroupSummary::Per100(deaths, appearances)) + ")",
                       18);
        };
        for (size_t k = 0; k < s.delays.size(); ++k) out += cell(g->deaths[k], g->appearances[k]);
        // The rate comes from the sums, not from the mean of the columns: 1 in 10 and 1 in 90 give
        // 2.0.
        out += cell(g->totalDeaths(), g->totalAppearances()) + "\n";
    }
    return out;
}
