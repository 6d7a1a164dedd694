#pragma once
// What the runs add up to: survival per delay, levels reached, and which
// obstacle groups kill, overall and per hundred of their appearances.

#include <array>
#include <string>
#include <vector>

#include "app/simulate/RunRecord.h"

struct DelaySummary {
    int delayMs = 0;
    int runs = 0;
    int alive = 0;                        // runs that lived to the cap
    double median = 0, p10 = 0, p90 = 0;  // survival seconds
    std::array<double, 3> reached{};      // share of runs reaching levels 2, 3 and 4
};

struct GroupSummary {
    std::string group;             // "Group1".."Group10"
    std::vector<int> deaths;       // per delay, in the order of Summary::delays
    std::vector<int> appearances;  // per delay
    int totalDeaths() const;
    int totalAppearances() const;
    // Deaths per hundred appearances; 0 for a group never shown.
    static double Per100(int deaths, int appearances);
};

struct Summary {
    std::vector<DelaySummary> delays;  // by delay, smallest first
    std::vector<GroupSummary> groups;  // Group1..Group10
    // The groups by deaths, most first (ties by name).
    std::vector<const GroupSummary*> Deadliest() const;
};

// The value below which a share p (0..1) of the values lie, interpolated
// linearly between neighbouring values; 0 for none.
double Percentile(std::vector<double> values, double p);
Summary Summarise(const std::vector<RunRecord>& runs);
// The summary as the plain-text tables of summary.txt.
std::string SummaryText(const Summary& summary);
