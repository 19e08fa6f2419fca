#include "engine/core/Runtime.h"

#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/OrderedComponentList.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
Runtime* g_current = nullptr;
}

int SceneSource::BuildIndexOf(const std::string& name) const {
    for (int i = 0; i < SceneCount(); ++i)
        if (SceneNameAt(i) == name) return i;
    return -1;
}

namespace {
std::vector<void (*)()>& StartHooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}
}  // namespace

void RuntimeStartHooks::Register(void (*reset)()) {
    StartHooks().push_back(reset);
}
void RuntimeStartHooks::RunAll() {
    for (auto reset : StartHooks()) reset();
}

Runtime::Runtime() : _previous(g_current) {
    g_current = this;
    Time::Reset();
    Random::InitState();
    Application::ResetQuitRequest();
    RuntimeStartHooks::RunAll();
    _scene = std::make_unique<Scene>();
}

Runtime::~Runtime() {
    _scene->UnloadAll();
    _coroutines.Clear();
    _invokes.Clear();
    _systems.clear();
    _scene.reset();
    _enabledLists.clear();  // after the scene: its components leave their lists as they go
    g_current = _previous;
}

void Runtime::SetEnabledList(std::size_t kind, std::unique_ptr<ComponentListBase> list) {
    if (kind >= _enabledLists.size()) _enabledLists.resize(kind + 1);
    _enabledLists[kind] = std::move(list);
}

Runtime& Runtime::Current() {
    assert(g_current && "no engine Runtime: create one before making objects");
    return *g_current;
}

bool Runtime::HasCurrent() {
    return g_current != nullptr;
}

// One frame. Every phase walks objects in creation order.
void Runtime::RunFrame(double realSeconds) {
    ForEachSystem([](EngineSystem& s) { s.PollInput(); });  // pointer and keys

    Time::Advance(realSeconds);

    // Fixed steps: as many 0.02 s steps as the scaled time calls for; each is FixedUpdate,
    // then the physics step with its trigger messages.
    _fixedAccumulator += Time::_deltaTime;
    const double fixedStep = Time::fixedDeltaTime();
    while (_fixedAccumulator + 1e-9 >= fixedStep) {
        _fixedAccumulator -= fixedStep;
        Time::_inFixedStep = true;
        _scene->CallFixedUpdate();
        ForEachSystem([&](EngineSystem& s) { s.FixedStep(float(fixedStep)); });
        Time::_inFixedStep = false;
    }

    _scene->CallPendingStarts();  // Start before a behaviour's first Update
    ForEachSystem([](EngineSystem& s) { s.BeforeUpdate(); });  // UI clicks of this frame
    _scene->CallUpdate();
    _invokes.RunDue();        // scheduled calls
    _coroutines.ResumeDue();  // routines whose wait is over
    ForEachSystem([](EngineSystem& s) { s.UpdateTweens(); });
    ForEachSystem([](EngineSystem& s) { s.UpdateAnimators(); });  // animation events
    _scene->CallLateUpdate();
    ForEachSystem([](EngineSystem& s) { s.UpdateEffects(); });
    ForEachSystem([](EngineSystem& s) { s.ImmediateGui(); });  // OnGUI: buttons and labels

    // This should happen late: anything processed above may destroy objects and expect them
    // gone at the end of this same frame.
    _scene->DestroyMarkedObjects();
    if (_pendingScene) {
        std::string name = std::move(*_pendingScene);
        _pendingScene.reset();
        LoadSceneNow(name);
    }

    const float stepFraction = float(_fixedAccumulator / Time::fixedDeltaTime());
    ForEachSystem([&](EngineSystem& s) { s.BeforeDraw(stepFraction); });  // drawn poses
    ForEachSystem([](EngineSystem& s) { s.Draw(); });
}

void Runtime::RequestSceneLoad(const std::string& name) {
    _pendingScene = name;
}

void Runtime::RequestSceneLoad(int buildIndex) {
    if (!_sceneSource || buildIndex < 0 || buildIndex >= _sceneSource->SceneCount()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    _pendingScene = _sceneSource->SceneNameAt(buildIndex);
}

void Runtime::LoadSceneNow(const std::string& name) {
    assert(_sceneSource && "LoadScene needs a scene source (the data layer's build list)");
    // The old scene: every object not kept is disabled and destroyed.
    _scene->UnloadAllButKept();
    ForEachSystem([](EngineSystem& s) { s.OnSceneUnloaded(); });
    // The new one: all objects created, then every Awake/OnEnable, then every Start.
    _scene->SetIdentity(name, _sceneSource->BuildIndexOf(name));
    _scene->BeginConstruction();
    try {
        _sceneSource->Populate(name);
    } catch (...) {
        _scene->EndConstruction();
        throw;
    }
    _scene->EndConstruction();
    _scene->CallPendingStarts();
}

void Runtime::SendApplicationFocus(bool hasFocus) {
    _scene->ForEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationFocus(hasFocus);
    });
}

void Runtime::SendApplicationPause(bool paused) {
    _scene->ForEachBehaviour([&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationPause(paused);
    });
}

void Runtime::SendApplicationQuit() {
    _scene->ForEachBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

int SceneLoader::sceneCountInBuildSettings() {
    SceneSource* s = Runtime::Current().sceneSource();
    return s ? s->SceneCount() : 0;
}

}  // namespace engine
