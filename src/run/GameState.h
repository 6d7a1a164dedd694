#pragma once
// The run state held by GameController.

#include <string_view>

enum class GAMESTATE {
    START = 0,       // waiting for the first press
    PLAY = 1,        // the finger is held and the world scrolls
    OVER = 2,        // the run has ended
    SaveMeOpen = 3,  // the continue panel is open
    SaveMe = 4,      // continue granted, waiting for the press that resumes
};

// The state's name as the debug log shows it ("START", "SaveMeOpen"...).
constexpr std::string_view GameStateName(GAMESTATE state) {
    switch (state) {
        case GAMESTATE::START:
            return "START";
        case GAMESTATE::PLAY:
            return "PLAY";
        case GAMESTATE::OVER:
            return "OVER";
        case GAMESTATE::SaveMeOpen:
            return "SaveMeOpen";
        case GAMESTATE::SaveMe:
            return "SaveMe";
    }
    return "UNKNOWN";
}
