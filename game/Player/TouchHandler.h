// TouchHandler: what the touch manager drives through press, drag and release. A plain class,
// not a scene component; the game installs one kind, MovemenetController, when a run starts.
#pragma once

#include <glm/vec3.hpp>

class TouchHandler {
public:
    virtual ~TouchHandler() = default;

    glm::vec3 fp{0.0f};       // first point of the current drag step
    glm::vec3 lp{0.0f};       // last point
    glm::vec3 dif{0.0f};      // lp - fp of the latest drag step
    bool isDragging = false;  // a press has been seen and its release not yet

    virtual void OnDown() = 0;
    virtual void OnDrag() = 0;
    virtual void OnUp() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnInit() = 0;
    virtual void OnDeInit() = 0;
};
