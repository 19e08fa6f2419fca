// The level scene "Level1" loaded from assets/ through the JSON scene source, run headless at
// 60 frames a second (or the display rate a test sets in frameSeconds), with preferences in a
// temporary folder and taps injected through the input system as a player's would come.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/Assets.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/MeshFilter.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/Screen.h"
#include "game/Core/LevelHandler.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PlatformSpawner.h"
#include "game/UI/UIManager.h"
#include "tests/game/GameTestSupport.h"

// Hands out the level scene, letting a test change its objects after they are made and
// before they wake (a level definition that the content does not have, say).
class EditableScenes : public engine::SceneSource {
public:
    std::function<void()> afterPopulate;
    int loads = 0;
    int SceneCount() const override { return _inner.SceneCount(); }
    std::string SceneNameAt(int i) const override { return _inner.SceneNameAt(i); }
    void Populate(const std::string& name) override {
        ++loads;
        _inner.Populate(name);
        if (afterPopulate) afterPopulate();
    }

private:
    engine::JsonSceneSource _inner;
};

struct LevelRun {
    static inline const bool kAssetsSet = [] {
        engine::Assets::SetRoot(std::string(STORMLANE_SOURCE_DIR) + "/assets");
        return true;
    }();

    engine::Runtime rt;
    gametest::ScopedDataDir data;
    EditableScenes* scenes = nullptr;
    double frameSeconds = 1.0 / 60;  // the display's frame time

    // `screen`: the pixel size the scene starts on (the camera and canvas fit it at start).
    explicit LevelRun(int storedLevel = 0, std::function<void()> afterPopulate = {},
                      glm::ivec2 screen = {engine::Screen::kDefaultWidth,
                                           engine::Screen::kDefaultHeight}) {
        gametest::ResetRun();
        engine::Screen::SetResolution(screen.x, screen.y);
        engine::Preferences::SetInt("LevelID", storedLevel);
        auto source = std::make_unique<EditableScenes>();
        scenes = source.get();
        scenes->afterPopulate = std::move(afterPopulate);
        rt.SetSceneSource(std::move(source));
        rt.LoadSceneNow("Level1");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.RunFrame(frameSeconds);
    }
    // Runs frames until `done` holds or `limit` frames have run; returns the frames run.
    int RunUntil(const std::function<bool()>& done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            rt.RunFrame(frameSeconds);
            ++n;
        }
        return n;
    }
    // RunUntil, taking the first card of every choice the kills open on the way.
    int RunTakingCards(const std::function<bool()>& done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            if (AbilityCardUI* card = UIManager::I ? UIManager::I->OpenCard(0) : nullptr) {
                Tap(card->CardButton->gameObject());
                n += 2;
                continue;
            }
            rt.RunFrame(frameSeconds);
            ++n;
        }
        return n;
    }
    // A finger pressed at `from`, moved to `to` over `steps` frames and lifted, a frame each.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 20) {
        engine::InputSystem& input = engine::Input::system();
        input.InjectPointer(engine::PointerAction::Down, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.InjectPointer(engine::PointerAction::Move,
                                from + (to - from) * (float(i) / steps));
            Frames(1);
        }
        input.InjectPointer(engine::PointerAction::Up, to);
        Frames(1);
    }
    // A press and a release on the centre of a UI element, a frame each.
    void Tap(engine::GameObject* element) {
        engine::Canvas::UpdateLayouts();
        glm::vec3 c[4];
        element->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
        const glm::vec2 at((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
        engine::Input::system().InjectPointer(engine::PointerAction::Down, at);
        Frames(1);
        engine::Input::system().InjectPointer(engine::PointerAction::Up, at);
        Frames(1);
    }
    // The player's start: a tap on the start control, which also opens the first card choice
    // (one card, a first weapon); the card is taken and the run goes on once the choice closes.
    void StartRun() {
        Tap(Find("Canvas/StartControl"));
        RunUntil([] { return UIManager::I->IsChoiceOpen(); }, 90);
        if (AbilityCardUI* card = UIManager::I->OpenCard(0)) Tap(card->CardButton->gameObject());
        RunUntil([] { return GameManager::isRunning; }, 90);
    }
    // The points of the hero a player must see: each mesh's bounding box corners and the
    // corners of its health bar, in the world.
    static std::vector<glm::vec3> HeroOutline() {
        std::vector<glm::vec3> points;
        std::vector<engine::MeshFilter*> filters;
        PlayerController::I->gameObject()->GetComponentsInChildren(filters);
        for (engine::MeshFilter* f : filters) {
            const engine::Mesh* mesh = f->drawnMesh().get();
            if (!mesh || !f->GetComponent<engine::MeshRenderer>()) continue;
            const glm::mat4 m = f->transform()->localToWorldMatrix();
            const engine::Bounds& b = mesh->bounds();
            for (int i = 0; i < 8; ++i) {
                const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                       i & 4 ? b.max.z : b.min.z);
                points.push_back(glm::vec3(m * glm::vec4(corner, 1.0f)));
            }
        }
        if (engine::Transform* bar = PlayerController::I->transform()->Find("HealthBar/Back")) {
            glm::vec3 c[4];
            bar->gameObject()->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
            points.insert(points.end(), c, c + 4);
        }
        return points;
    }
    static engine::GameObject* Find(const std::string& path) {
        const auto slash = path.find('/');
        engine::GameObject* top = engine::GameObject::Find(path.substr(0, slash));
        if (!top || slash == std::string::npos) return top;
        engine::Transform* t = top->transform()->Find(path.substr(slash + 1));
        return t ? t->gameObject() : nullptr;
    }
};
