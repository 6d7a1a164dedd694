/*
 * Opens the window, then the renderer that draws in it, and returns both or neither: if the
 * renderer fails, the window already opened is released with the local struct.
 */
#include "app/desktop/GameWindow.h"

std::optional<GameWindow> OpenGameWindow(const std::string& title, int width, int height,
                                         std::ostream& err) {
    std::string error;
    GameWindow opened;
    opened.window = backends::sdl::SdlWindow::Open(title, width, height, &error);
    if (!opened.window) {
        err << "fingerfall: cannot open the window: " << error << '\n';
        return std::nullopt;
    }
    opened.renderer = backends::gles2::GlRenderer::Create(&error);
    if (!opened.renderer) {
        err << "fingerfall: cannot draw in the window: " << error << '\n';
        return std::nullopt;
    }
    return opened;
}
