// Screen: the size of the drawing surface in pixels, as scripts read it. Headless runs use a
// portrait phone screen of 1080 x 1920; the app sets the window's pixel size when it opens and
// whenever the window is resized. The values belong to the running Runtime (each test starts
// from the defaults).
#pragma once

namespace engine {

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
    static constexpr float kDefaultDpi = 160.0f;  // Android's baseline density

    static int width();
    static int height();
    static float dpi();

    // Sizes below one pixel are raised to one (a minimised window must not divide by zero).
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
