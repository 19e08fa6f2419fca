/*
 * Passes the static drawing calls on to the current runtime's ImmediateGuiSystem, which matches
 * clicks and records the items. Overloads without a style supply a default one.
 */
#include "engine/ui/ImmediateGui.h"

#include <cassert>

#include "engine/core/Runtime.h"
#include "engine/ui/ImmediateGuiSystem.h"

namespace engine {

namespace {
// Each drawing call comes through here, so the rule about OnGUI is asserted in a single place.
ImmediateGuiSystem& System() {
    ImmediateGuiSystem& s = Runtime::Current().System<ImmediateGuiSystem>();
    assert(s.inOnGui() && "ImmediateGui calls belong in a GuiBehaviour's OnGUI");
    return s;
}
}  // namespace

bool ImmediateGui::Button(const Rect& rect, std::string_view label) {
    return System().Button(rect, label, GuiStyle::Button());
}

bool ImmediateGui::Button(const Rect& rect, std::string_view label, const GuiStyle& style) {
    return System().Button(rect, label, style);
}

void ImmediateGui::Label(const Rect& rect, std::string_view text) {
    System().Label(rect, text, GuiStyle::Label(), ImmediateGuiSystem::Item::Kind::Label);
}

void ImmediateGui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    System().Label(rect, text, style, ImmediateGuiSystem::Item::Kind::Label);
}

// Drawn with the button's centred style but recorded as its own kind, and it takes no clicks.
void ImmediateGui::Box(const Rect& rect, std::string_view text) {
    System().Label(rect, text, GuiStyle::Button(), ImmediateGuiSystem::Item::Kind::Box);
}

}  // namespace engine
