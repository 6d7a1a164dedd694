#pragma once
// Builds the frame's draw list, back to front:
//   1. the whole screen cleared to the main camera's background colour (black
//      without a camera), then every active, enabled WorldDrawable component
//      clipped to the camera's viewport, by SortingOrder(), then creation order
//      (no camera: no world);
//   2. every canvas by sortingOrder, its UI objects depth-first in hierarchy
//      order (parents under children, later siblings on top);
//   3. the immediate-mode overlay (every OverlayDrawer's OnGUI, creation order).
// Lists are kept between frames so steady frames allocate nothing.

#include <cstdint>
#include <vector>

#include "engine/core/TypeMemo.h"

namespace engine {

class Engine;
class Camera;
class DrawList;
class WorldDrawable;
class Canvas;
class OverlayDrawer;
class Component;

class Renderer {
  public:
    explicit Renderer(Engine& engine) : engine_(engine) {}

    // Replaces list's contents with this frame's picture at the engine's screen size.
    void Build(DrawList& list);

  private:
    struct WorldItem {
        WorldDrawable* drawable;
        int sortingOrder;
        uint64_t creationOrder;
    };
    // Which drawing interfaces a component's type has, found once per type, so
    // the casts are asked only of types that have them.
    struct DrawKinds {
        bool world = false, overlay = false, graphic = false, camera = false, canvas = false;
    };
    DrawKinds KindsOf(const Component& c);

    // Fills the lists below; returns the main camera (null: none).
    Camera* CollectScene();
    void DrawWorld(DrawList& list, Camera* camera);
    void DrawCanvases(DrawList& list);
    void DrawOverlay(DrawList& list);

    Engine& engine_;
    std::vector<WorldItem> world_;
    std::vector<Canvas*> canvases_;
    std::vector<OverlayDrawer*> overlay_;
    TypeMemo<DrawKinds> kinds_;
};

}  // namespace engine
