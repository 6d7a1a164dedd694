/*
 * Writes run records as CSV lines and reads them back. ToCsvLine and ParseCsvLine share the field
 * order that CsvHeader names, and ReadRunsCsv checks that header before parsing the rows. A
 * negative death frame or level time becomes an empty field. Nothing is quoted, so killer must not
 * contain a comma.
 */
#include "app/simulate/RunRecord.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <sstream>
#include <type_traits>

namespace {

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", s);
    return text;
}

std::vector<std::string> Split(const std::string& line) {
    // Starting with one empty field makes "a,,b" three fields and an empty line one. Carriage
    // returns are dropped, so files with Windows line ends read the same.
    std::vector<std::string> out(1);
    for (char c : line) {
        if (c == ',')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// The whole text must be used up: "12x" and an empty field both fail.
template <class T>
bool Number(const std::string& text, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        char* end = nullptr;
        out = T(std::strtod(text.c_str(), &end));
        return !text.empty() && end == text.c_str() + text.size();
    } else {
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && p == text.data() + text.size();
    }
}

// Ten run fields, then ten group counts; a new column must change this, the header, the writer and
// the parser's indexes together.
constexpr size_t kFields = 10 + 10;

}  // namespace

std::string CsvHeader() {
    std::string h =
        "seed,delay_ms,survival_s,distance,level,killer,death_frame,level2_s,level3_s,level4_s";
    for (int g = 1; g <= 10; ++g) h += ",seen_Group" + std::to_string(g);
    return h;
}

std::string ToCsvLine(const RunRecord& r) {
    std::ostringstream o;
    o << r.seed << ',' << r.delayMs << ',' << Seconds(r.survivalSeconds) << ','
      << Seconds(r.distance) << ',' << r.level << ',' << r.killer << ',';
    if (r.deathFrame >= 0) o << r.deathFrame;
    for (double s : r.levelSeconds) {
        o << ',';
        if (s >= 0) o << Seconds(s);
    }
    for (int n : r.appearances) o << ',' << n;
    return o.str();
}

bool ParseCsvLine(const std::string& line, RunRecord& r, std::string& why) {
    std::vector<std::string> f = Split(line);
    if (f.size() != kFields) {
        why = "expected " + std::to_string(kFields) + " fields, found " + std::to_string(f.size());
        return false;
    }
    // Cleared first, so optional fields left empty keep the record's defaults instead of values
    // from an earlier parse.
    r = {};
    bool ok = Number(f[0], r.seed) && Number(f[1], r.delayMs) && Number(f[2], r.survivalSeconds) &&
              Number(f[3], r.distance) && Number(f[4], r.level);
    r.killer = f[5];
    if (ok && !f[6].empty()) ok = Number(f[6], r.deathFrame);
    for (size_t k = 0; ok && k < 3; ++k)
        if (!f[7 + k].empty()) ok = Number(f[7 + k], r.levelSeconds[k]);
    for (size_t g = 0; ok && g < 10; ++g) ok = Number(f[10 + g], r.appearances[g]);
    if (!ok) why = "a field is not a number";
    return ok;
}

bool ReadRunsCsv(std::istream& in, std::vector<RunRecord>& out, std::string& why) {
    std::string line;
    // Only the start of the line is compared, which lets a trailing carriage return through.
    if (!std::getline(in, line) || line.rfind(CsvHeader(), 0) != 0) {
        why = "line 1: not the runs header";
        return false;
    }
    out.clear();
    // Blank lines are skipped but still counted, so the number in an error matches the file.
    for (int n = 2; std::getline(in, line); ++n) {
        if (line.empty()) continue;
        RunRecord r;
        if (!ParseCsvLine(line, r, why)) {
            why = "line " + std::to_string(n) + ": " + why;
            return false;
        }
        out.push_back(r);
    }
    return true;
}
