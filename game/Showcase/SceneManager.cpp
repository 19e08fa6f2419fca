/*
 * Shows one character model from Storage at a time and lets the user cycle through them.
 * createMenuSnake is the single way in, for Start and for button presses: it records the index,
 * raises isChange and starts RebuildRoutine. The routine removes the old model, instantiates the
 * new one a frame later and passes it to FitToHeight before waiting again. The labels come from
 * characterNames, the models from Storage, so the two lists must keep the same order.
 */
#include "game/Showcase/SceneManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/view/Mesh.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/Screen.h"
#include "game/Showcase/ShowcaseGui.h"
#include "game/Showcase/Storage.h"

STORMLANE_COMPONENT(SceneManager)

void SceneManager::Fields(engine::FieldVisitor& v) {
    GuiBehaviour::Fields(v);
    v.Field("sceneWorld", sceneWorld);
    v.Field("actualMenuSnake", actualMenuSnake);
    v.Field("GUI_ON", GUI_ON);
    v.Field("characterNames", characterNames);
    v.Field("fitHeight", fitHeight);
}

void SceneManager::Start() {
    createMenuSnake(actualMenuSnake);
}

void SceneManager::OnGUI() {
    if (!GUI_ON) return;
    engine::GuiStyle title;
    title.fontSize = 30;
    title.alignment = engine::TextAnchor::MiddleCenter;
    title.wordWrap = false;
    // An index without a name draws an empty label; the model is still shown.
    const bool named = actualMenuSnake >= 0 && actualMenuSnake < int(characterNames.size());
    engine::ImmediateGui::Label(engine::Rect(0.0f, 50, float(engine::Screen::width()), 30),
                                named ? characterNames[size_t(actualMenuSnake)] : "", title);
    const int step = ShowcaseGui::DrawCyclerButtons();
    if (step != 0 && !isChange) {
        // Without a Storage the count is 0, and Step then returns index 0.
        const int count = Storage::Instance() ? Storage::Instance()->count() : 0;
        createMenuSnake(ShowcaseGui::Step(actualMenuSnake, step, count));
    }
}

// The model's height from its meshes' bounds, in world units; scaled down past fitHeight.
void SceneManager::FitToHeight(engine::GameObject& model) const {
    // Zero or a negative limit turns the fitting off.
    if (fitHeight <= 0.0f) return;
    std::vector<engine::MeshFilter*> filters;
    model.GetComponentsInChildren(filters);
    // Inverted start values, so the first corner measured replaces both.
    float low = 1e30f, high = -1e30f;
    for (engine::MeshFilter* f : filters) {
        const engine::Mesh* mesh = f->drawnMesh().get();
        if (!mesh) continue;
        const glm::mat4 m = f->transform()->localToWorldMatrix();
        const engine::Bounds& b = mesh->bounds();
        // All eight corners are transformed because a rotated model can have any of them highest
        // or lowest. The bits of i pick max or min per axis: i = 5 takes max x, min y, max z.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                   i & 4 ? b.max.z : b.min.z);
            const float y = (m * glm::vec4(corner, 1.0f)).y;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    // If no mesh was found, low and high are still inverted, the height is hugely negative and the
    // scale stays untouched.
    const float height = high - low;
    if (height > fitHeight) model.transform()->SetLocalScale(glm::vec3(fitHeight / height));
}

void SceneManager::createMenuSnake(int idx) {
    actualMenuSnake = idx;
    isChange = true;
    StartCoroutine(RebuildRoutine());
}

engine::Coroutine SceneManager::RebuildRoutine() {
    if (actualSnake) engine::Destroy(actualSnake.Get());
    co_await engine::NextFrame();

    // Storage is looked up only here, a frame after the request, and a missing one leaves the
    // stage empty while isChange is still cleared below.
    if (Storage* storage = Storage::Instance()) {
        engine::GameObject* copy =
            engine::Instantiate(storage->getMenuSnakeTemplate(actualMenuSnake),
                                sceneWorld ? sceneWorld->transform() : nullptr);
        actualSnake = copy;
        if (copy) {
            copy->transform()->SetLocalPosition(glm::vec3(0.0f));
            FitToHeight(*copy);
        }
    }
    co_await engine::NextFrame();
    isChange = false;
}
