#include "input/PlayerControl.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "components/SingleInstance.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "run/GameController.h"
#include "screens/UIManager.h"

void PlayerControl::Reflect(engine::TypeBuilder<PlayerControl>& t) {
    t.Field("m_fingerEffect", &PlayerControl::m_fingerEffect)
        .Field("LayerMask", &PlayerControl::LayerMask)
        .Method("SetFingerOnScreen", &PlayerControl::SetFingerOnScreen);
}

void PlayerControl::Awake() {
    ClaimInstance(Instance, *this);
}

void PlayerControl::GameBegin() {
    engine::Log::Write("Game Begin");
    GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->ChangeState(GAMESTATE::PLAY)) return;
    controller->PlayBackgroundSound();
    UIManager* ui = UIManager::Instance.Get();
    if (ui && ui->finger2nd && ui->finger2nd->activeInHierarchy()) ui->finger2nd->SetActive(false);
    controller->gameJustStarted = true;
    gameObject().SetActive(true);  // hidden since the last death
    PlaceAtPointer();
}

void PlayerControl::Resume() {
    GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->ChangeState(GAMESTATE::PLAY)) return;
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->StartGame(true);
        if (ui->finger2nd) ui->finger2nd->SetActive(false);
    }
    PlaceAtPointer();
}

void PlayerControl::PlaceAtPointer() {
    // Screen pixels as a world position: the finger step that follows at once
    // replaces it with the proper world point.
    transform().SetPosition({Pointer.position.x, Pointer.position.y, 0});
}

namespace {

// The obstacle group a piece belongs to ("Group1".."Group10"), for the log: the
// simulation counts deaths per group from it.
std::string_view GroupTagOf(const engine::Collider2D& piece) {
    for (const engine::Transform* t = &piece.transform(); t; t = t->parent())
        if (t->gameObject().tag.starts_with("Group")) return t->gameObject().tag;
    return "none";
}

}  // namespace

engine::Vec3 PlayerControl::PointerWorldPoint() const {
    // The pointer record follows the one finger that plays (not any other pointer).
    engine::Vec2 screen = Pointer.position;
    engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return {screen.x, screen.y, 0};
    // A finger beside the picture (letterbox strips, the last pixels of a wide
    // screen) plays at the nearest point of the picture: nowhere off it is safe.
    engine::Rect view = camera->PixelRect();
    screen.x = std::clamp(screen.x, view.x, view.x + view.width);
    screen.y = std::clamp(screen.y, view.y, view.y + view.height);
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void PlayerControl::FingerMove() {
    engine::Vec3 world = PointerWorldPoint();
    m_fingerPosition = {world.x, world.y, 0};
    transform().SetPosition(m_fingerPosition);
    if (m_fingerEffect && !m_fingerEffect->isPlaying()) m_fingerEffect->Play();
}

void PlayerControl::CheckCollision() {
    engine::Vec3 world = PointerWorldPoint();
    engine::Collider2D* hit = engine().physics().OverlapPoint(world.xy(), LayerMask.value);
    if (hit && hit->gameObject().CompareTag("Enemy")) {
        engine::Log::Format("Finger hit {0} of {1}", {hit->gameObject().name, GroupTagOf(*hit)});
        Die(true);
    }
}

void PlayerControl::Die(bool isCount) {
    m_fingerOnScreen = false;
    if (m_fingerEffect) m_fingerEffect->Stop();
    GameController* controller = GameController::Instance.Get();
    if (!controller) return;
    if (isCount && controller->CheckSaveMe()) return;
    // A run that is not in play (or on the continue panel) has no death to end.
    if (!controller->ChangeState(GAMESTATE::OVER)) return;
    if (isCount) {
        ++_deathCount;
        engine::Log::Format("Death count --- {0}", {std::to_string(_deathCount)});
        if (_deathCount >= _deathCountToAds) {
            _deathCount = 0;
            controller->ShowAdd();
        }
    }
    controller->PlayDieSound();
    if (UIManager::Instance) UIManager::Instance->Die();
    controller->ResetEnemies();
    if (AdManager::instance) AdManager::instance->showInterstitial();
}

void PlayerControl::Interrupt() {
    engine::Log::Write("Run interrupted");
    m_fingerOnScreen = false;
    if (m_fingerEffect) m_fingerEffect->Stop();
    GameController* controller = GameController::Instance.Get();
    if (!controller || !controller->ChangeState(GAMESTATE::SaveMe)) return;
    if (UIManager::Instance) UIManager::Instance->OnResume();
}
