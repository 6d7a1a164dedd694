#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "backends/gles2/GlRenderer.h"
#include "backends/sdl/SdlWindow.h"

// A window and the GL ES 2 renderer that draws in it.
struct GameWindow {
    std::unique_ptr<backends::sdl::SdlWindow> window;
    std::unique_ptr<backends::gles2::GlRenderer> renderer;
};

// Opens both, or says on err why it could not.
std::optional<GameWindow> OpenGameWindow(const std::string& title, int width, int height,
                                         std::ostream& err);
