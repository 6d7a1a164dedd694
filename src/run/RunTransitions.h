#pragma once
// Which run-state changes are legal. GameController::ChangeState refuses (and
// logs) every other change, so no caller can put the run in a state it cannot
// leave or replay a death that already happened.

#include "run/GameState.h"

// True when the run may go from `from` to `to`:
//   any        -> START       start-up, or the start button for a new run
//   START      -> PLAY        first press
//   PLAY       -> SaveMeOpen  death past a continue threshold
//   PLAY       -> OVER        death without a continue
//   PLAY       -> SaveMe      the run was interrupted (touch cancelled, app paused):
//                             not a death, the next press resumes
//   SaveMeOpen -> SaveMe      continue granted
//   SaveMeOpen -> OVER        continue declined, or its video unavailable or failed
//   SaveMe     -> PLAY        the press that resumes
constexpr bool IsLegalTransition(GAMESTATE from, GAMESTATE to) {
    if (to == GAMESTATE::START) return true;
    switch (from) {
        case GAMESTATE::START:
            return to == GAMESTATE::PLAY;
        case GAMESTATE::PLAY:
            return to == GAMESTATE::SaveMeOpen || to == GAMESTATE::OVER || to == GAMESTATE::SaveMe;
        case GAMESTATE::SaveMeOpen:
            return to == GAMESTATE::SaveMe || to == GAMESTATE::OVER;
        case GAMESTATE::SaveMe:
            return to == GAMESTATE::PLAY;
        case GAMESTATE::OVER:
            return false;
    }
    return false;
}
