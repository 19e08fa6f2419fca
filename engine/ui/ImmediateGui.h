// ImmediateGui: buttons and labels drawn by code, each frame, from a behaviour's OnGUI (see
// GuiBehaviour), for tool and showcase screens:
//
//   void OnGUI() override {
//       if (ImmediateGui::Button(Rect(10, 175, 150, 30), "PREV")) Previous();
//       ImmediateGui::Label(Rect(0.4f * Screen::width(), 50, 150, 30), name, centred30);
//   }
//
// Rectangles are screen pixels with the origin at the top-left corner and y down. Button
// returns true in the frame the primary pointer is released inside its rectangle after being
// pressed inside it; when buttons overlap, the first one called takes the click. The calls of
// a frame are recorded (rectangle, text, style, pressed) for the renderer to draw.
#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct GuiStyle {
    int fontSize = 0;  // 0: the renderer's default size
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color textColor = colors::white;
    bool wordWrap = true;  // false: one line, running past the rectangle when it is longer

    static GuiStyle Label() { return {}; }
    static GuiStyle Button() { return {0, TextAnchor::MiddleCenter, colors::white, true}; }
};

class ImmediateGui {
public:
    static bool Button(const Rect& rect, std::string_view label);
    static bool Button(const Rect& rect, std::string_view label, const GuiStyle& style);
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const GuiStyle& style);
    static void Box(const Rect& rect, std::string_view text = {});
};

}  // namespace engine
