/*
 * Runs one immediate-mode pass per call of ImmediateGui: it resets the item count, turns pointer
 * events into clicks, then calls each behaviour's OnGUI. Button and Label calls made there append
 * to the item list, and Button also uses up clicks. The clicks must be collected before the first
 * OnGUI, since Button only looks at that list.
 */
#include "engine/ui/ImmediateGuiSystem.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/GuiBehaviour.h"
#include "engine/view/Screen.h"

namespace engine {

void ImmediateGuiSystem::Add(GuiBehaviour* b) {
    _behaviours.push_back(b);
}

void ImmediateGuiSystem::Remove(GuiBehaviour* b) {
    // Cleared, not erased: OnGUI may be running over this list.
    for (GuiBehaviour*& slot : _behaviours)
        if (slot == b) {
            slot = nullptr;
            _hasHoles = true;
        }
}

ImmediateGuiSystem::Item& ImmediateGuiSystem::NextItem() {
    if (_count == _items.size()) _items.emplace_back();
    // Slots are reused between frames, so callers must set each field. Growing the list can move
    // its items: finish with this reference before asking for another.
    return _items[_count++];
}

void ImmediateGuiSystem::CollectClicks() {
    _clicks.clear();
    const float height = float(Screen::height());
    for (const InputEvent& e : Runtime::Current().System<InputSystem>().eventsThisFrame()) {
        // A press forgotten here makes no click when its Up arrives later.
        if (e.kind == InputEvent::Kind::ReleaseAll) _pressHeld = false;
        if (e.kind != InputEvent::Kind::Pointer || e.button != 0) continue;
        const glm::vec2 p{e.position.x, height - e.position.y};  // to top-left origin
        if (e.action == PointerAction::Down) {
            // The press outlives the frame, so a release some frames later still pairs with the
            // place where it began.
            _pressHeld = true;
            _pressAt = p;
        } else if (e.action == PointerAction::Up && _pressHeld) {
            _pressHeld = false;
            _clicks.push_back({_pressAt, p});
        }
    }
}

bool ImmediateGuiSystem::Button(const Rect& rect, std::string_view label, const GuiStyle& style) {
    bool pressed = false;
    for (Click& c : _clicks) {
        // One call takes at most one click, so two clicks on a button in the same frame leave the
        // second for a later call whose rectangle also holds it.
        if (!c.used && rect.Contains(c.press) && rect.Contains(c.release)) {
            c.used = true;
            pressed = true;
            break;
        }
    }
    Item& item = NextItem();
    item.kind = Item::Kind::Button;
    item.rect = rect;
    item.text.assign(label);
    item.style = style;
    item.pressed = pressed;
    return pressed;
}

void ImmediateGuiSystem::Label(const Rect& rect, std::string_view text, const GuiStyle& style,
                               Item::Kind kind) {
    Item& item = NextItem();
    item.kind = kind;
    item.rect = rect;
    item.text.assign(text);
    item.style = style;
    item.pressed = false;
}

void ImmediateGuiSystem::ImmediateGui() {
    _count = 0;
    CollectClicks();
    _inOnGui = true;
    // Behaviours made during the pass are first called next frame.
    const std::size_t n = _behaviours.size();
    // Indexed because OnGUI may construct a behaviour, and the growing vector would invalidate
    // iterators.
    for (std::size_t i = 0; i < n; ++i) {
        GuiBehaviour* b = _behaviours[i];
        if (b && b->isActiveAndEnabled()) b->OnGUI();
    }
    _inOnGui = false;
    // Holes are closed only now, when no loop depends on the positions.
    if (_hasHoles) {
        _behaviours.erase(std::remove(_behaviours.begin(), _behaviours.end(), nullptr),
                          _behaviours.end());
        _hasHoles = false;
    }
}

}  // namespace engine
