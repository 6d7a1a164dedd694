#include "engine/media/Renderer.h"

#include <algorithm>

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
    Camera* camera = Camera::Main(engine_.scene());
    list.Reset(engine_.screenWidth(), engine_.screenHeight(),
               camera ? camera->backgroundColor : Color::Black());
    CollectDrawers();
    DrawWorld(list, camera);
    DrawCanvases(list);
    DrawOverlay(list);
}

void Renderer::CollectDrawers() {
    world_.clear();
    overlay_.clear();
    for (const auto& object : engine_.scene().Objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
            if (auto* w = dynamic_cast<WorldDrawable*>(c.get()))
                world_.push_back({w, w->SortingOrder(), c->CreationOrder()});
            if (auto* o = dynamic_cast<OverlayDrawer*>(c.get())) overlay_.push_back(o);
        }
    }
}

void Renderer::DrawWorld(DrawList& list, Camera* camera) {
    if (!camera) return;
    std::sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.creationOrder < b.creationOrder;
    });
    WorldDrawContext ctx{list, camera->WorldToPixels(), camera->PixelsPerUnit()};
    list.SetClip(camera->Clip());
    for (const WorldItem& item : world_) {
        list.SetTexture(kWhiteTexture);
        item.drawable->DrawWorld(ctx);
    }
    list.SetClip({});
    list.SetTexture(kWhiteTexture);
}

void Renderer::DrawCanvases(DrawList& list) {
    Canvas::CollectActive(engine_.scene(), canvases_);
    UISystem& ui = engine_.ui();
    for (Canvas* canvas : canvases_) {
        VisitCanvas(*canvas, [&](GameObject& object, const UILayout& layout) {
            for (const auto& c : object.components()) {
                auto* g = dynamic_cast<Graphic*>(c.get());
                if (!g || g->IsDestroyed() || !g->isActiveAndEnabled()) continue;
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
