/*
 * Turns raw pointer events into component callbacks. An event finds its record by id; a press
 * raycasts to pick a target, and the record holds that target until the release. A raycast walks
 * the active canvases in drawing order and then reverses the hits, so the front one is on top.
 * Handlers run in the middle of this and may change the scene, so targets are held as Ref and
 * looked up again. hits_ and canvases_ are scratch lists, refilled on each use.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"

namespace engine {
namespace {

// Records kept before released ones are recycled (front ends may number touches upwards).
constexpr size_t kMaxKeptPointers = 16;

using PointerHandler = void (Component::*)(const PointerEventData&);

bool IsRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* g = ComponentCast<Graphic>(c.get()))
            if (g->raycastTarget && !g->IsDestroyed() && g->isActiveAndEnabled()) return true;
    return false;
}

bool WantsPointer(const Component& c) {
    return !c.IsDestroyed() && c.isActiveAndEnabled() && c.HandlesPointer();
}

// Calls fn on every pointer-handling component of target. A handler may change
// the scene (even unload it), so the object is looked up again for each call.
void Deliver(Ref<GameObject> target, PointerHandler fn, const PointerEventData& data) {
    for (size_t i = 0;; ++i) {
        GameObject* go = target.Get();
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
        // The size is read again on each pass, because a handler may have removed components.
        if (i >= go->components().size()) return;
        Component* c = go->components()[i].get();
        if (WantsPointer(*c)) (c->*fn)(data);
    }
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {}

UISystem::~UISystem() = default;

void UISystem::ProcessPointerEvents(const std::vector<PointerEvent>& events) {
    for (const PointerEvent& e : events) {
        PointerEventData& pointer = Track(e.id);
        // The position is set before the switch, so a press or release raycasts at this event's
        // own point, and a Move needs nothing more.
        pointer.position = {e.x, e.y};
        switch (e.type) {
            case PointerEventType::Down:
                Press(pointer);
                break;
            case PointerEventType::Move:
                break;
            case PointerEventType::Up:
            case PointerEventType::Cancel:
                // Stored before the release, so that OnPointerUp can tell a cancel from a lifted
                // finger.
                pointer.cancelled = e.type == PointerEventType::Cancel;
                if (pointer.pressed) Release(pointer, !pointer.cancelled);
                break;
        }
    }
}

PointerEventData& UISystem::Track(int pointerId) {
    for (auto& p : pointers_)
        if (p->pointerId == pointerId) return *p;
    // From 16 records on, an unknown id takes over the first unpressed one in place, so a pointer
    // from FindPointer may later describe another id. If all are pressed, the list grows instead.
    if (pointers_.size() >= kMaxKeptPointers) {
        for (auto& p : pointers_) {
            if (p->pressed) continue;
            *p = PointerEventData{};
            p->pointerId = pointerId;
            return *p;
        }
    }
    // Records are allocated one by one, so references to them stay valid when the vector grows.
    pointers_.push_back(std::make_unique<PointerEventData>());
    pointers_.back()->pointerId = pointerId;
    return *pointers_.back();
}

void UISystem::Press(PointerEventData& pointer) {
    if (pointer.pressed) Release(pointer, false);  // the front end lost an Up
    pointer.pressed = true;
    pointer.cancelled = false;
    pointer.pressPosition = pointer.position;
    pointer.pointerPress = PointerHandlerAt(pointer.position);
    Deliver(pointer.pointerPress, &Component::OnPointerDown, pointer);
}

void UISystem::Release(PointerEventData& pointer, bool click) {
    Ref<GameObject> target = pointer.pointerPress;
    pointer.pressed = false;
    Deliver(target, &Component::OnPointerUp, pointer);
    // The raycast runs after OnPointerUp and sees what its handlers changed. The test of target
    // keeps a press on nothing, released over nothing, from matching as null equals null.
    if (click && target && PointerHandlerAt(pointer.position) == target.Get())
        Deliver(target, &Component::OnPointerClick, pointer);
    pointer.pointerPress.Reset();
}

PointerEventData UISystem::CreatePointer() const {
    PointerEventData p;
    p.position = p.pressPosition = engine_.pointerPosition();
    return p;
}

const PointerEventData* UISystem::FindPointer(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->pointerId == pointerId) return p.get();
    return nullptr;
}

std::vector<RaycastResult> UISystem::Raycast(const PointerEventData& pointer) {
    std::vector<RaycastResult> results;
    RaycastInto(pointer.position, results);
    return results;
}

void UISystem::Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) {
    RaycastInto(pointer.position, results);
}

GameObject* UISystem::PointerHandlerAt(Vec2 screen) {
    RaycastInto(screen, hits_);
    // Only the topmost hit is followed. If neither it nor a parent handles pointers, the result is
    // nullptr, even when a handler lies beneath it.
    return hits_.empty() ? nullptr : FindPointerHandler(hits_.front().gameObject.Get());
}

GameObject* UISystem::FindPointerHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (WantsPointer(*c)) return &t->gameObject();
    return nullptr;
}

void UISystem::RaycastInto(Vec2 screen, std::vector<RaycastResult>& results) {
    results.clear();
    Canvas::CollectActive(engine_.scene(), canvases_);
    int depth = 0;
    for (Canvas* canvas : canvases_) {
        int order = canvas->sortingOrder;
        VisitCanvas(*canvas, [&](GameObject& object, const UILayout& layout) {
            // Counts each visited object, hit or not, and runs on across canvases: with 3 objects
            // in the first and 2 in the second, the second gets depths 4 and 5.
            ++depth;
            if (IsRaycastTarget(object) && layout.Contains(screen))
                results.push_back({&object, depth, order});
        });
    }
    std::reverse(results.begin(), results.end());  // drawing order: the last drawn is on top
}

void UISystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps one entry.
    if (std::find(enabledCanvases_.begin(), enabledCanvases_.end(), canvas) ==
        enabledCanvases_.end())
        enabledCanvases_.push_back(canvas);
}

void UISystem::RemoveCanvas(Canvas* canvas) {
    enabledCanvases_.erase(std::remove(enabledCanvases_.begin(), enabledCanvases_.end(), canvas),
                           enabledCanvases_.end());
}

const Font* UISystem::DefaultFont() {
    if (!fontTried_) {
        // Set before loading, so a failed load is logged once and not tried again on each draw.
        fontTried_ = true;
        std::string path = engine_.assetFolder() + "/" + Font::kDefaultFile;
        if (!font_.Load(path, engine_.textures()))
            Log::Write("UI font " + path + " could not be loaded; text is not drawn");
    }
    return font_.Loaded() ? &font_ : nullptr;
}

}  // namespace engine
