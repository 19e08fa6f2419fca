// Canvas: the root of a tree of UI elements (objects with a RectTransform and graphics). A
// screen-space overlay canvas covers the screen and draws over the 3D scene; its size in
// canvas units is the screen size divided by the scale factor of the CanvasScaler on the same
// object (1 without one). A world-space canvas is a rectangle placed in the scene by its
// object's Transform (floating labels over mobs) and is hit through `worldCamera`, or the main
// camera when that is unset.
//
// Drawing order, back to front: world-space canvases, then overlay canvases by increasing
// sortingOrder; equal orders keep scene order. Within a canvas, elements draw in hierarchy
// order (a parent before its children, siblings in order), so the last one drawn is on top.
// A canvas below another canvas is part of its parent's tree.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Graphic.h"
#include "engine/view/Camera.h"

namespace engine {

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    // -- data
    RenderMode renderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode) { _renderMode = mode; }
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    void Fields(FieldVisitor& v) override;

    // -- derived
    // Pixels per canvas unit (screen space; 1 in world space).
    float scaleFactor() const;
    // The canvas's own size in canvas units (screen space: the screen over the scale factor).
    glm::vec2 canvasSize() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The camera pointer rays come from: null for screen space.
    Camera* eventCamera() const;

    // -- layout and traversal
    // Places this canvas and every active element below it (see RectTransform).
    void UpdateLayout();
    // Lays out every enabled root canvas; hit tests and drawing call it first.
    static void UpdateLayouts();
    // The enabled root canvases in drawing order, back to front.
    static void GetRootCanvases(std::vector<Canvas*>& out);
    // Calls f(Graphic&) for every enabled graphic of an active object below this canvas, in
    // drawing order.
    template <class F>
    void ForEachGraphic(F&& f) {
        Walk(*gameObject(), f);
    }

    // -- lifecycle
    Canvas();
    ~Canvas() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F>
    static void Walk(GameObject& go, F& f) {
        if (!go.activeInHierarchy()) return;
        for (const auto& c : go.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) f(*g);
        for (Transform* child : go.transform()->children()) Walk(*child->gameObject(), f);
    }

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    int _sortingOrder = 0;
};

}  // namespace engine

STORMLANE_ENUM(engine::Canvas::RenderMode, ScreenSpaceOverlay, WorldSpace)
