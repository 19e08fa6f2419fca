/*
 * Measures the screen's aspect in Start and sets the camera's view and the canvas match from it.
 */
#include "game/Core/CanvasFixer.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

STORMLANE_COMPONENT(CanvasFixer)

float CanvasFixer::MatchForAspect(float aspect) {
    // 1080x2400 is 0.45 and gives 0; 1080x1920 is 0.5625 and gives 0.5; 3:4 is 0.75 and gives 1.
    if (aspect < kNarrowRatio) return 0.0f;
    if (aspect < kBalancedRatio) return 0.5f;
    return 1.0f;
}

void CanvasFixer::Start() {
    cs = GetComponent<engine::CanvasScaler>();
    const float a = float(engine::Screen::width()) / float(engine::Screen::height());
    if (a < kNarrowRatio) {
        // Added to the current angle, so a second run would widen the view again.
        if (engine::Camera* cam = engine::Camera::main())
            cam->SetFieldOfView(cam->fieldOfView() + kNarrowFieldOfViewGain);
    }
    if (cs) cs->SetMatchWidthOrHeight(MatchForAspect(a));
}
