/*
 * Thin wrappers over SDL: one copies SDL's path into a string and frees SDL's buffer, the other
 * drops SDL's result.
 */
#include "backends/sdl/SdlSystem.h"

#include <SDL.h>

namespace backends::sdl {

std::string DataFolder(const std::string& org, const std::string& app) {
    char* path = SDL_GetPrefPath(org.c_str(), app.c_str());
    if (!path) return {};
    std::string folder = path;
    SDL_free(path);
    return folder;
}

void OpenUrl(const std::string& url) {
    SDL_OpenURL(url.c_str());
}

}  // namespace backends::sdl
