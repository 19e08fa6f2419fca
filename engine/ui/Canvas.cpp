/*
 * Lays out the UI trees and answers where a canvas stands among the others: its scale, size, root
 * and event camera. Enabled canvases keep themselves in the EnabledComponents list, which
 * UpdateLayouts and GetRootCanvases walk, picking out the roots. Each root works out its own
 * rectangle, then LayOut passes it down the children, every element being placed within its
 * parent's rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/EnabledComponents.h"
#include "engine/core/Runtime.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

namespace engine {

STORMLANE_COMPONENT(Canvas)

namespace {
// Works from the top down, since a child needs its parent's finished rectangle. An inactive object
// or one without a RectTransform stops the walk, so nothing below it is laid out either.
void LayOut(Transform& t, const Rect& parentRect) {
    GameObject* go = t.gameObject();
    if (!go->activeInHierarchy()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return;  // a plain object ends the UI tree
    rt->ApplyLayout(parentRect);
    const Rect r = rt->rect();
    for (Transform* child : t.children()) LayOut(*child, r);
}
}  // namespace

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("renderMode", _renderMode);
    v.Field("worldCamera", _worldCamera);
    v.Field("sortingOrder", _sortingOrder);
}

// World-space canvases (damage labels) come and go with pooled mobs: the enabled list keeps
// capacity for all of them.
Canvas::Canvas() {
    EnabledComponents::Expect<Canvas>();
}

Canvas::~Canvas() {
    // Leaves the list here as well as in OnDisable, so that no pointer to a destroyed canvas stays
    // in it.
    EnabledComponents::Leave(this);
    EnabledComponents::Forget<Canvas>();
}

void Canvas::OnEnable() {
    EnabledComponents::Join(this);
    Runtime::Current().System<UiEventSystem>();  // a canvas on screen takes clicks
}

void Canvas::OnDisable() {
    EnabledComponents::Leave(this);
}

float Canvas::scaleFactor() const {
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    const float s = scaler->ScaleFactorFor({float(Screen::width()), float(Screen::height())});
    // canvasSize divides by this factor, so a zero or negative one falls back to 1.
    return s > 0.0f ? s : 1.0f;
}

glm::vec2 Canvas::canvasSize() const {
    if (_renderMode == RenderMode::WorldSpace) {
        const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        return rt ? rt->sizeDelta() : glm::vec2(0.0f);
    }
    // The size in canvas units: a 1920 x 1080 screen at scale factor 2 gives 960 x 540.
    return glm::vec2(float(Screen::width()), float(Screen::height())) / scaleFactor();
}

bool Canvas::isRootCanvas() const {
    // Only enabled canvases above count, so a nested canvas becomes a root when those over it are
    // disabled.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top without stopping at the first match, so the outermost enabled canvas
    // wins.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

Camera* Canvas::eventCamera() const {
    // Null here means that no camera is involved, as overlay units are already screen pixels.
    // Other modes fall back to the main camera when their own is unset or inactive.
    if (_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = _worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

void Canvas::UpdateLayout() {
    Transform* t = transform();
    Rect rootRect;
    if (_renderMode == RenderMode::ScreenSpaceOverlay) {
        // World units of an overlay canvas are screen pixels: the canvas sits at the screen's
        // centre, scaled by its scale factor.
        const float s = scaleFactor();
        const glm::vec2 size = canvasSize();
        t->SetPosition({float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0.0f});
        t->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t->SetLocalScale(glm::vec3(s));
        if (RectTransform* rt = gameObject()->GetComponent<RectTransform>())
            rt->DriveAsCanvas(size);
        // Centred on the canvas's origin: 960 x 540 units give (-480, -270, 960, 540), which at
        // scale 2 covers the full 1920 x 1080 pixels around the screen's centre.
        rootRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    } else {
        const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
        // Outside overlay mode the canvas keeps its own transform and rectangle; without a
        // RectTransform the children get a default Rect.
        rootRect = rt ? rt->rect() : Rect();
    }
    for (Transform* child : t->children()) LayOut(*child, rootRect);
}

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    // Cleared before the runtime check, so a caller reusing its list never sees old canvases.
    out.clear();
    if (!Runtime::HasCurrent()) return;
    for (Canvas* c : EnabledComponents::Of<Canvas>())
        if (c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aOverlay = a->_renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b->_renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay) return bOverlay;  // world space first
        if (a->_sortingOrder != b->_sortingOrder) return a->_sortingOrder < b->_sortingOrder;
        // Creation order settles ties, because std::sort does not keep equal elements in their
        // order.
        return a->gameObject()->creationIndex() < b->gameObject()->creationIndex();
    });
}

void Canvas::UpdateLayouts() {
    if (!Runtime::HasCurrent()) return;
    // By index: laying out never enables or disables a canvas, but stays safe if it did.
    const std::vector<Canvas*>& canvases = EnabledComponents::Of<Canvas>();
    // Nested canvases are skipped, as the walk down from their root passes through them like any
    // other element.
    for (std::size_t i = 0; i < canvases.size(); ++i)
        if (canvases[i]->isRootCanvas()) canvases[i]->UpdateLayout();
}

}  // namespace engine
