// SceneManager: the character showcase. It shows one copy of one of Storage's character
// models at a time under `sceneWorld`, with its name above it (as the effects have theirs) and
// "PREV" and "NEXT" buttons that step through them with wrap-around; a model taller than
// `fitHeight` is scaled down to it, so a Treant's crown stays in the frame. A rebuild takes
// two frames; presses meanwhile are ignored.
#pragma once

#include <string>
#include <vector>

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
    std::vector<std::string> characterNames;      // shown over each model, in Storage's order
    float fitHeight = 0.0f;                       // tallest model height shown; 0: any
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
    void FitToHeight(engine::GameObject& model) const;
};
