/*
 * Puts the selected character model on show and swaps it when a cycler button is pressed. Start
 * and OnGUI both call createMenuSnake, which stores the index and starts a coroutine that destroys
 * the old copy, waits a frame and asks Storage for the template.
 */
#include "game/Showcase/SceneManager.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "game/Showcase/ShowcaseGui.h"
#include "game/Showcase/Storage.h"

STORMLANE_COMPONENT(SceneManager)

void SceneManager::Fields(engine::FieldVisitor& v) {
    GuiBehaviour::Fields(v);
    v.Field("sceneWorld", sceneWorld);
    v.Field("actualMenuSnake", actualMenuSnake);
    v.Field("GUI_ON", GUI_ON);
}

void SceneManager::Start() {
    createMenuSnake(actualMenuSnake);
}

void SceneManager::OnGUI() {
    if (!GUI_ON) return;
    const int step = ShowcaseGui::DrawCyclerButtons();
    if (step != 0 && !isChange) {
        // Without a Storage the count is 0, so Step yields index 0 and the rebuild makes no model.
        const int count = Storage::Instance() ? Storage::Instance()->count() : 0;
        createMenuSnake(ShowcaseGui::Step(actualMenuSnake, step, count));
    }
}

void SceneManager::createMenuSnake(int idx) {
    actualMenuSnake = idx;
    isChange = true;
    StartCoroutine(RebuildRoutine());
}

engine::Coroutine SceneManager::RebuildRoutine() {
    if (actualSnake) engine::Destroy(actualSnake.Get());
    co_await engine::NextFrame();

    // Looked up after the wait, not held across it, since the instance can change or vanish
    // between frames.
    if (Storage* storage = Storage::Instance()) {
        engine::GameObject* copy =
            engine::Instantiate(storage->getMenuSnakeTemplate(actualMenuSnake),
                                sceneWorld ? sceneWorld->transform() : nullptr);
        actualSnake = copy;
        if (copy) copy->transform()->SetLocalPosition(glm::vec3(0.0f));
    }
    co_await engine::NextFrame();
    isChange = false;
}
