// Builds small UI trees in code for the UI tests: canvases, elements with a RectTransform and
// an image, buttons; and clicks through the real input path.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

using namespace engine;

inline Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

// An element pinned at the parent's centre, placed by its centre.
inline RectTransform* MakeElement(const std::string& name, GameObject* parent, glm::vec2 position,
                                  glm::vec2 size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// An image with a button; counts its clicks.
struct TestButton {
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    GameObject* object() const { return button->gameObject(); }
};

inline void MakeButton(TestButton& b, const std::string& name, GameObject* parent,
                       glm::vec2 position, glm::vec2 size = {200, 100}) {
    RectTransform* rt = MakeElement(name, parent, position, size);
    b.image = rt->gameObject()->AddComponent<Image>();
    b.button = rt->gameObject()->AddComponent<Button>();
    b.button->onClick.AddListener([&b] { ++b.clicks; });
}

// A press and a release at screen point p (pixels, origin bottom-left), both in the next frame.
inline void Tap(Runtime& rt, glm::vec2 p) {
    InputSystem& in = rt.System<InputSystem>();
    in.InjectPointer(PointerAction::Down, p);
    in.InjectPointer(PointerAction::Up, p);
    rt.RunFrame(1.0 / 60);
}

}  // namespace uitest
