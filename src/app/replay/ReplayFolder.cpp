/*
 * Keeps a folder of numbered run files plus best.json. Saving lists the existing runs, writes the
 * text under the next number, writes it again as best.json when asked, then drops the oldest runs.
 * Saving and KeptRunReplays share one listing helper, so both agree on which names count as runs
 * and in what order.
 */
#include "app/replay/ReplayFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The n of "run-<n>.json"; -1 for any other name.
long long RunNumber(const std::string& name) {
    constexpr std::string_view kPrefix = "run-", kSuffix = ".json";
    // At least one digit is required: "run-.json" is just prefix and suffix, nine characters, and
    // gives -1.
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return -1;
    std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Fifteen digits fit a long long, so stoll below cannot overflow.
    if (digits.size() > 15 || digits.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoll(digits);
}

std::vector<std::pair<long long, std::string>> Runs(const std::string& folder) {
    std::vector<std::pair<long long, std::string>> runs;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        long long n = RunNumber(name);
        if (n >= 0) runs.emplace_back(n, name);
    }
    // Ordered by number, not by name: run-1000000 comes after run-999999, though as text it would
    // sort first.
    std::sort(runs.begin(), runs.end());
    return runs;
}

bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose stands first so the file is closed even after a short write; its result counts
    // because buffered data may fail only then.
    if (f) ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        std::remove(temp.c_str());
    }
    return ok;
}

}  // namespace

bool SaveRunReplay(const std::string& folder, const std::string& text, bool best,
                   std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot make the folder \"" + folder + "\": " + ec.message();
        return false;
    }
    auto runs = Runs(folder);
    long long next = runs.empty() ? 1 : runs.back().first + 1;
    char name[32];
    std::snprintf(name, sizeof name, "run-%06lld.json", next);
    if (!WriteWhole(folder + "/" + name, text, error)) return false;
    if (best && !WriteWhole(folder + "/best.json", text, error)) return false;
    runs.emplace_back(next, name);
    // With 21 runs only index 0 goes; adding on the left avoids an unsigned wrap below kRunsKept.
    for (size_t i = 0; i + kRunsKept < runs.size(); ++i)
        fs::remove(folder + "/" + runs[i].second, ec);
    return true;
}

std::vector<std::string> KeptRunReplays(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& [n, name] : Runs(folder)) names.push_back(name);
    return names;
}
