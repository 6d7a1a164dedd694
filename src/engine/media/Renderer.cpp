/*
 * Turns the scene into one draw list per frame. CollectScene walks the objects once and fills the
 * world, overlay and canvas lists, and the three draw passes then append to the list in painting
 * order. The stored pointers are raw and are refilled at each Build, so they are meant only for
 * the frame that collected them. KindsOf remembers the result of the casts per component type,
 * which keeps the walk cheap.
 */
#include "engine/media/Renderer.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/media/Camera.h"
#include "engine/media/DrawList.h"
#include "engine/media/WorldDrawable.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Overlay.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Renderer::Build(DrawList& list) {
    // The camera's background covers the whole screen, so the strips beside a
    // fitted viewport look like the game's own backdrop.
    Camera* camera = CollectScene();
    // The reset needs the camera's colour, so the scene is collected first; the passes must
    // follow, since each one paints over the last.
    list.Reset(engine_.screenWidth(), engine_.screenHeight(),
               camera ? camera->backgroundColor : Color::Black());
    DrawWorld(list, camera);
    DrawCanvases(list);
    DrawOverlay(list);
}

Renderer::DrawKinds Renderer::KindsOf(const Component& c) {
    // typeid on a reference gives the object's dynamic type, so all components of one concrete
    // class share a single entry.
    const std::type_info* type = &typeid(c);
    if (const DrawKinds* known = kinds_.Find(type)) return *known;
    DrawKinds kinds{dynamic_cast<const WorldDrawable*>(&c) != nullptr,
                    dynamic_cast<const OverlayDrawer*>(&c) != nullptr,
                    dynamic_cast<const Graphic*>(&c) != nullptr,
                    dynamic_cast<const Camera*>(&c) != nullptr,
                    dynamic_cast<const Canvas*>(&c) != nullptr};
    kinds_.Keep(type, kinds);
    return kinds;
}

// One walk over the scene for everything the frame needs: the main camera (as
// Camera::Main picks it), the world drawers, the overlay drawers and the
// canvases (as Canvas::CollectActive orders them).
Camera* Renderer::CollectScene() {
    world_.clear();
    overlay_.clear();
    canvases_.clear();
    Camera* tagged = nullptr;
    Camera* first = nullptr;
    for (const auto& object : engine_.scene().Objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        bool cameraSeen = false;  // only an object's first camera counts
        for (const auto& c : object->components()) {
            const DrawKinds kinds = KindsOf(*c);
            // The flag is set before the enabled test, so a disabled first camera hides a second
            // one on the same object. Once a tagged camera is found, later ones are ignored.
            if (kinds.camera && !cameraSeen && !c->IsDestroyed()) {
                cameraSeen = true;
                auto* camera = static_cast<Camera*>(c.get());
                if (camera->enabled() && !tagged) {
                    if (object->tag == "MainCamera") tagged = camera;
                    if (!first) first = camera;
                }
            }
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (kinds.world) {
                // WorldDrawable is a separate base beside Component, so only a dynamic_cast can
                // cross from one to the other; Camera and Canvas are reached by a plain
                // static_cast.
                auto* w = dynamic_cast<WorldDrawable*>(c.get());
                world_.push_back({w, w->SortingOrder(), c->CreationOrder()});
            }
            if (kinds.overlay) overlay_.push_back(dynamic_cast<OverlayDrawer*>(c.get()));
            if (kinds.canvas) canvases_.push_back(static_cast<Canvas*>(c.get()));
        }
    }
    Canvas::SortForDrawing(canvases_);
    return tagged ? tagged : first;
}

void Renderer::DrawWorld(DrawList& list, Camera* camera) {
    if (!camera) return;
    std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        // std::sort does not keep the order of equal items, so creation order settles ties and
        // overlapping drawables do not swap between frames. Orders 1, 0, 1 created as 5, 6, 7 draw
        // as 6, 5, 7.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creationOrder < b.creationOrder;
    });
    WorldDrawContext ctx{list, camera->WorldToPixels(), camera->PixelsPerUnit()};
    list.SetClip(camera->Clip());
    for (const WorldItem& item : world_) {
        // A drawable may leave its own texture set, so each one starts again from white.
        list.SetTexture(kWhiteTexture);
        item.drawable->DrawWorld(ctx);
    }
    list.SetClip({});
    list.SetTexture(kWhiteTexture);
}

void Renderer::DrawCanvases(DrawList& list) {
    UISystem& ui = engine_.ui();
    for (Canvas* canvas : canvases_) {
        VisitCanvas(*canvas, [&](GameObject& object, const UILayout& layout) {
            for (const auto& c : object.components()) {
                // The remembered kinds come first: they make the static_cast below valid and skip
                // other components without a cast.
                if (!KindsOf(*c).graphic) continue;
                auto* g = static_cast<Graphic*>(c.get());
                if (g->IsDestroyed() || !g->isActiveAndEnabled()) continue;
                UIDrawContext ctx{list, ui, layout};
                list.SetTexture(kWhiteTexture);
                g->DrawUI(ctx);
            }
        });
    }
    list.SetTexture(kWhiteTexture);
}

void Renderer::DrawOverlay(DrawList& list) {
    Overlay overlay(list, engine_.ui());
    for (OverlayDrawer* drawer : overlay_) {
        list.SetTexture(kWhiteTexture);
        drawer->OnGUI(overlay);
    }
    list.SetTexture(kWhiteTexture);
}

}  // namespace engine
