/*
 * Finds the asset folder from the flag, the environment or the executable's place, in that order.
 * A candidate counts only if it holds the default scene. An explicitly given folder that fails
 * ends the search with an error, so a mistyped path is not hidden by a folder found elsewhere.
 */
#include "app/AssetFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Under node the executable is node itself; the program is the script it was given (an
// absolute path). In a browser there is none.
EM_JS(int, ScriptPath, (char* buffer, int size), {
    if (typeof process == 'undefined' || process.argv.length < 2) return 0;
    return stringToUTF8(process.argv[1], buffer, size);
});
#endif

namespace fs = std::filesystem;

namespace {

// Level 0 is the executable's own folder, so five folders are tried: from /a/b/c/d/e up to /a.
constexpr int kParentLevels = 4;

// A folder holding the default scene is the game's asset folder.
bool HoldsAssets(const fs::path& folder) {
    // With an error code, an unreadable path counts as "no assets" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "main.json", ec);
}

#ifdef __EMSCRIPTEN__
fs::path ExecutableFolder() {
    char path[4096];
    return ScriptPath(path, sizeof path) > 0 ? fs::path(path).parent_path() : fs::path();
}
#else
fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // An empty path makes the caller skip its search loop.
    return ec ? fs::path() : exe.parent_path();
}
#endif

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
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("FINGERFALL_ASSETS"); env && *env)
        return Checked(env, "FINGERFALL_ASSETS", error);
    fs::path folder = ExecutableFolder();
    for (int level = 0; !folder.empty() && level <= kParentLevels; ++level) {
        if (HoldsAssets(folder / "assets")) return (folder / "assets").string();
        // The root is its own parent, so climbing further would test it again.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    error =
        "cannot find the game's assets next to the executable or above it; pass --assets DIR "
        "or set FINGERFALL_ASSETS";
    return std::nullopt;
}
