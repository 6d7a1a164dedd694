/*
 * Logs the player's finger flag as True or False, or nothing without a player instance.
 */
#include "input/EventScript.h"

#include "engine/core/Log.h"
#include "input/PlayerControl.h"

void EventScript::CheckHold() {
    if (!PlayerControl::Instance) return;
    engine::Log::Format("FingerOnScreen {0}",
                        {PlayerControl::Instance->FingerOnScreen() ? "True" : "False"});
}
