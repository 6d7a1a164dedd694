#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference) {
    if (!(reference.x > 0) || !(reference.y > 0)) return 1;
    float s = std::min(screen.x / reference.x, screen.y / reference.y);
    return s > 0 ? s : 1;
}

float Canvas::ScaleFactor() const {
    Vec2 screen{float(engine().screenWidth()), float(engine().screenHeight())};
    return ScaleFactorFor(screen, referenceResolution);
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {float(engine().screenWidth()) / s, float(engine().screenHeight()) / s};
}

void Canvas::CollectActive(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& object : scene.Objects()) {
        if (object->IsDestroyed() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components())
            if (auto* canvas = dynamic_cast<Canvas*>(c.get());
                canvas && !canvas->IsDestroyed() && canvas->isActiveAndEnabled())
                out.push_back(canvas);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->CreationOrder() < b->CreationOrder();
    });
}

}  // namespace engine
