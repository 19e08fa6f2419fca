// Helpers shared by the game's tests: a temporary preferences folder, the run flags put back,
// templates and level definitions written inline, and objects built in one construction batch.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/TemplateLoader.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/Preferences.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelPlatformHolder.h"
#include "game/Core/PlayClock.h"
#include "tests/support/TempFolder.h"

namespace gametest {

// Preferences (and the services' call logs) go to a fresh folder for the test's lifetime.
class ScopedDataDir {
public:
    ScopedDataDir() {
        engine::DataDirectory::Set(_dir.path());
        engine::Preferences::Open(_dir.path());
    }
    ~ScopedDataDir() {
        engine::Preferences::Close();
        engine::DataDirectory::Set({});
    }
    const std::filesystem::path& path() const { return _dir.path(); }

private:
    testsupport::TempFolder _dir{"data"};
};

// The run flags belong to the class and outlive scenes (and tests): start each test afresh.
inline void ResetRun() {
    GameManager::canStart = false;
    PlayClock::Reset();  // no reasons to stop play, the run flag false, the time scale 1
}

// A template from inline JSON (the format of assets/templates).
inline engine::Prefab TemplateFromJson(const nlohmann::json& j, const std::string& path) {
    engine::Prefab p;
    p.data = engine::TemplateLoader::LoadTemplate(j, path, "inline " + path);
    p.path = path;
    return p;
}

using MobType = LevelPlatformHolder::Step::MobType;
using StepPlan = std::vector<std::pair<MobType, int>>;

// A level definition made in code.
inline engine::AssetRef<LevelPlatformHolder> MakeLevel(LevelPlatformHolder::Theme theme,
                                                       const std::vector<StepPlan>& steps) {
    engine::AssetRef<LevelPlatformHolder> ref;
    ref.asset = std::make_shared<LevelPlatformHolder>();
    ref->theme = theme;
    for (const StepPlan& mobs : steps) {
        LevelPlatformHolder::Step step;
        for (auto [type, count] : mobs) step.lsMobs.push_back({type, count});
        ref->steps.push_back(step);
    }
    return ref;
}

// Objects made inside a batch wake only once EndConstruction runs, after the test has set
// their fields, as they would coming from data.
class Batch {
public:
    Batch() { engine::Runtime::Current().scene().BeginConstruction(); }
    ~Batch() { End(); }
    void End() {
        if (_open) engine::Runtime::Current().scene().EndConstruction();
        _open = false;
    }

private:
    bool _open = true;
};

template <class T>
T* Add(engine::GameObject* go) {
    return go->AddComponent<T>();
}

inline engine::GameObject* Make(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent, false);
    return go;
}

}  // namespace gametest
