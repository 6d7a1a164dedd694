/*
 * Sorts a share request by its stream: a file address leads to a message about the saved picture,
 * anything else to the clipboard. Both paths end in a log line and a toast, so the player hears of
 * failures too.
 */
#include "app/desktop/DesktopShare.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "platform/UrlText.h"

bool DesktopShare::SdlClipboard(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

void DesktopShare::Share(const platform::ShareRequest& request) {
    if (!request.stream.starts_with("file://")) {
        // The subject stands in when the request has no text.
        ShareText(request.text.empty() ? request.subject : request.text);
        return;
    }
    std::optional<std::string> path = platform::FilePath(request.stream);
    if (!path) {
        engine::Log::Write("Share: the file address is not well formed");
        toasts_.Show("The screenshot could not be saved");
        return;
    }
    ShareFile(*path);
}

void DesktopShare::ShareFile(const std::string& path) {
    std::error_code ec;
    // With the error code overload, a failed lookup comes back as false instead of an exception,
    // and so counts as a missing file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::Log::Write("Share: no file at " + path);
        toasts_.Show("The screenshot could not be saved");
        return;
    }
    engine::Log::Write("Share: screenshot saved at " + path);
    std::filesystem::path file(path);
    // The folder itself goes to the log: a player's home path has no place on screen.
    toasts_.Show("Screenshot saved as " + file.filename().string() + " in the game's data folder");
}

void DesktopShare::ShareText(const std::string& text) {
    // An unset clipboard function is treated like one that refused.
    if (clipboard_ && clipboard_(text)) {
        engine::Log::Write("Share: text copied to the clipboard");
        toasts_.Show("Copied to the clipboard");
    } else {
        engine::Log::Write("Share: the clipboard refused the text");
        toasts_.Show("Could not copy to the clipboard");
    }
}
