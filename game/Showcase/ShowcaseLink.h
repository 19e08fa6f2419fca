// ShowcaseLink: the way from the game's start screen into the showcase. A click on the
// Button on the same object, or the F2 key while this object is active, loads `sceneName`.
//
//   { "type": "Button" }, { "type": "ShowcaseLink", "sceneName": "ShowcaseThemes" }
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

class ShowcaseLink : public engine::Behaviour {
public:
    static constexpr engine::KeyCode kKey = engine::KeyCode::F2;

    std::string sceneName = "ShowcaseThemes";  // the scene to open

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;   // listens to the Button's clicks
    void Update() override;  // the key

    void Open();
};
