#include "run/RunDown.h"

#include <string_view>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "run/GameController.h"

namespace {

struct Recycling {
    std::string_view tag;
    float bound;          // recycled when the world y is at or below this
    float parkingHeight;  // then parked at (0, this, 0), inactive
};

constexpr Recycling kParked[] = {
    {"Group1", -8.5f, 8.5f},   {"Group2", -8.5f, 8.5f}, {"Group3", -13.5f, 8.5f},
    {"Group4", -9.5f, 9},      {"Group5", -9.5f, 9},    {"Group7", -9.5f, 9},
    {"Group6", -13.5f, 13},    {"Group9", -13.5f, 13},  {"Group10", -13.5f, 13},
    {"Group8", -11.5f, 11.5f}, {"FinishLine", -7, 7},
};

constexpr std::string_view kFloorTag = "Floor";
constexpr float kFloorBound = -17;

}  // namespace

void RunDown::Reflect(engine::TypeBuilder<RunDown>& t) {
    t.Method("ResetPosition", &RunDown::ResetPosition);
}

void RunDown::Update() {
    GameController* controller = GameController::Instance.Get();
    if (!controller || controller->GameState() != GAMESTATE::PLAY) return;
    _transform->Translate({0, -(controller->SpeedRunDown * engine().time().deltaTime), 0});
    // Recycling is wired here, right after the move, so that every piece is
    // tested once per frame without scene data having to call it.
    ResetPosition();
}

void RunDown::ResetPosition() {
    if (!_transform) _transform = &transform();
    const std::string& tag = gameObject().tag;
    if (tag == kFloorTag) {
        engine::Vec3 position = _transform->position();
        if (position.y <= kFloorBound)
            _transform->SetPosition(position + engine::Vec3{0, 2 * _transform->localScale().y, 0});
        return;
    }
    for (const Recycling& row : kParked) {
        if (row.tag != tag) continue;
        if (_transform->position().y <= row.bound) {
            gameObject().SetActive(false);
            _transform->SetPosition({0, row.parkingHeight, 0});
        }
        return;
    }
}
