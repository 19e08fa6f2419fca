// ImmediateGuiSystem: runs the OnGUI of every active GuiBehaviour once per frame (after
// LateUpdate) and keeps what they drew, for the renderer: a list of buttons, labels and boxes
// with their rectangles (screen pixels, origin top-left, y down). Clicks come from this
// frame's pointer events: a press and a release inside the same rectangle press a button.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/ui/ImmediateGui.h"

namespace engine {

class GuiBehaviour;

class ImmediateGuiSystem : public EngineSystem {
public:
    struct Item {
        enum class Kind { Button, Label, Box };
        Kind kind = Kind::Label;
        Rect rect;
        std::string text;
        GuiStyle style;
        bool pressed = false;  // a button clicked this frame
    };

    // What the OnGUI calls of the last frame drew, in call order (later on top).
    std::span<const Item> items() const { return {_items.data(), _count}; }
    bool inOnGui() const { return _inOnGui; }

    // -- used by ImmediateGui
    bool Button(const Rect& rect, std::string_view label, const GuiStyle& style);
    void Label(const Rect& rect, std::string_view text, const GuiStyle& style, Item::Kind kind);

    // -- used by GuiBehaviour
    void Add(GuiBehaviour* b);
    void Remove(GuiBehaviour* b);

    void ImmediateGui() override;

private:
    struct Click {
        glm::vec2 press, release;  // top-left origin
        bool used = false;
    };
    Item& NextItem();
    void CollectClicks();

    std::vector<GuiBehaviour*> _behaviours;  // construction order; null where one was removed
    bool _hasHoles = false;
    std::vector<Item> _items;  // reused; the first _count are this frame's
    std::size_t _count = 0;
    std::vector<Click> _clicks;
    bool _pressHeld = false;
    glm::vec2 _pressAt{0.0f};
    bool _inOnGui = false;
};

}  // namespace engine
