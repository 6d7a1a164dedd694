/*
 * Works out the screen area a canvas covers and its scale, and lists the active canvases in
 * drawing order. ScaleFactor and Size both start from PixelRect, so they agree on the area, and
 * enabling or disabling a canvas updates the UI system's list that CollectActive filters.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/media/Camera.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("fitToCameraViewport", &Canvas::fitToCameraViewport);
}

Rect Canvas::PixelRect() const {
    Rect screen{0, 0, float(engine().screenWidth()), float(engine().screenHeight())};
    if (!fitToCameraViewport) return screen;
    const Camera* camera = Camera::Main(engine().scene());
    if (!camera) return screen;
    Rect view = camera->PixelRect();
    return view.width > 0 && view.height > 0 ? view : screen;
}

float Canvas::ScaleFactorFor(Vec2 area, Vec2 reference) {
    // Written as negated comparisons so that a NaN reference also gives 1.
    if (!(reference.x > 0) || !(reference.y > 0)) return 1;
    // For a 2160 x 1920 area and a 1080 x 1920 reference this is min(2, 1) = 1, so the canvas is
    // 2160 units wide.
    float s = std::min(area.x / reference.x, area.y / reference.y);
    // An area with no width or height gives 1, which keeps the divisions in Size valid.
    return s > 0 ? s : 1;
}

float Canvas::ScaleFactor() const {
    Rect area = PixelRect();
    return ScaleFactorFor({area.width, area.height}, referenceResolution);
}

Vec2 Canvas::Size() const {
    Rect area = PixelRect();
    float s = ScaleFactorFor({area.width, area.height}, referenceResolution);
    return {area.width / s, area.height / s};
}

void Canvas::CollectActive(const Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : scene.engine().ui().EnabledCanvases()) {
        const GameObject& object = canvas->gameObject();
        if (!object.IsDestroyed() && object.activeInHierarchy() && !canvas->IsDestroyed() &&
            canvas->isActiveAndEnabled())
            out.push_back(canvas);
    }
    SortForDrawing(out);
}

void Canvas::OnEnable() {
    engine().ui().AddCanvas(this);
}

void Canvas::OnDisable() {
    engine().ui().RemoveCanvas(this);
}

void Canvas::OnDestroy() {
    engine().ui().RemoveCanvas(this);
}

void Canvas::SortForDrawing(std::vector<Canvas*>& canvases) {
    std::sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // std::sort does not keep equal elements in order, so ties need this second key to draw
        // the same way every frame.
        return a->CreationOrder() < b->CreationOrder();
    });
}

}  // namespace engine
