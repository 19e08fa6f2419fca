// SceneManager: the character showcase. It shows one copy of one of Storage's character
// models at a time under `sceneWorld`, with "PREV" and "NEXT" buttons that step through them
// with wrap-around. A rebuild takes two frames; presses meanwhile are ignored.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GuiBehaviour.h"

class SceneManager : public engine::GuiBehaviour {
public:
    // -- data
    engine::Ref<engine::GameObject> sceneWorld;   // receives the shown model
    int actualMenuSnake = 0;                      // index of the shown model
    bool GUI_ON = true;                           // draw the buttons
    engine::Ref<engine::GameObject> actualSnake;  // the shown copy
    bool isChange = false;                        // a rebuild is under way

    void Fields(engine::FieldVisitor& v) override;

    // -- start: shows the model at `actualMenuSnake`
    void Start() override;

    // -- drawn every frame
    void OnGUI() override;

    // Shows the model at `idx`: it becomes `actualMenuSnake` and the rebuild starts.
    void createMenuSnake(int idx);

private:
    engine::Coroutine RebuildRoutine();
};
