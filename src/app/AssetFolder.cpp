#include "app/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kParentLevels = 4;

// A folder holding the default scene is the game's asset folder.
bool HoldsAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "main.json", ec);
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

std::optional<std::string> Checked(const std::string& folder, const char* from,
                                   std::string& error) {
    if (HoldsAssets(folder)) return folder;
    error =
        std::string("the asset folder \"") + folder + "\" (" + from + ") has no scenes/main.json";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ResolveAssetFolder(const std::string& flag, std::string& error) {
    if (!flag.empty()) return Checked(flag, "--assets", error);
    if (const char* env = std::getenv("FINGERFALL_ASSETS"); env && *env)
        return Checked(env, "FINGERFALL_ASSETS", error);
    fs::path folder = ExecutableFolder();
    for (int level = 0; !folder.empty() && level <= kParentLevels; ++level) {
        if (HoldsAssets(folder / "assets")) return (folder / "assets").string();
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    error =
        "cannot find the game's assets next to the executable or above it; pass --assets DIR "
        "or set FINGERFALL_ASSETS";
    return std::nullopt;
}
