#pragma once
// One simulated run as a line of runs.csv, and back.

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct RunRecord {
    uint64_t seed = 0;
    int delayMs = 0;
    double survivalSeconds = 0;  // time in play
    double distance = 0;
    int level = 1;        // highest level reached
    std::string killer;   // group tag of the piece that ended the run; empty: it lived to the cap
    int deathFrame = -1;  // the step in which the run ended; -1: it lived to the cap
    std::array<double, 3> levelSeconds{-1, -1, -1};  // time in play when levels 2, 3, 4 began
    std::array<int, 10> appearances{};               // groups shown, Group1..Group10
};

// The header line of runs.csv.
std::string CsvHeader();
std::string ToCsvLine(const RunRecord& r);
// Parses one line; false (with why) on a line that is not a run.
bool ParseCsvLine(const std::string& line, RunRecord& out, std::string& why);
// Reads a whole runs.csv (header first); false (with why, naming the line) on a bad one.
bool ReadRunsCsv(std::istream& in, std::vector<RunRecord>& out, std::string& why);
