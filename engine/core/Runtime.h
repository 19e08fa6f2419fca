// Runtime: the running engine. It owns the scene, the routine and scheduled-call schedulers,
// the engine systems, the lists of enabled components of each kind and the build list of scenes,
// and it runs frames (RunFrame: the order of one frame is written down there, in one place).
//
// Exactly one Runtime is current at a time (tests make one per test).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class ComponentListBase;

// Where scenes come from: the build list (names by build index) and a way to fill the scene
// with a named scene's objects. The data layer reads them from assets; tests may build scenes
// in code.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    virtual std::string SceneNameAt(int buildIndex) const = 0;
    // Creates the scene's objects in the current scene (inside a construction batch).
    // Bad data throws (see engine/data/DataError.h).
    virtual void Populate(const std::string& name) = 0;

    int BuildIndexOf(const std::string& name) const;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Scene& scene() { return *_scene; }
    CoroutineScheduler& coroutines() { return _coroutines; }
    InvokeScheduler& invokes() { return _invokes; }

    // The system of type T, made on first use. Systems run their hooks in the order made.
    template <class T>
    T& System() {
        for (auto& [type, system] : _systems)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
        auto owned = std::make_unique<T>();
        T& ref = *owned;
        _systems.emplace_back(std::type_index(typeid(T)), std::move(owned));
        return ref;
    }
    template <class T>
    T* FindSystem() {
        for (auto& [type, system] : _systems)
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        return nullptr;
    }

    // -- the enabled components of each kind, by kind number (use EnabledComponents.h)
    ComponentListBase* enabledList(std::size_t kind) const {
        return kind < _enabledLists.size() ? _enabledLists[kind].get() : nullptr;
    }
    void SetEnabledList(std::size_t kind, std::unique_ptr<ComponentListBase> list);

    // -- scenes
    void SetSceneSource(std::unique_ptr<SceneSource> source) { _sceneSource = std::move(source); }
    SceneSource* sceneSource() const { return _sceneSource.get(); }
    // Asks for a scene load at the end of the current frame (the last request wins).
    void RequestSceneLoad(const std::string& name);
    void RequestSceneLoad(int buildIndex);
    bool sceneLoadPending() const { return _pendingScene.has_value(); }
    // Loads at once: unloads all but kept objects, creates the scene, wakes it, starts it.
    void LoadSceneNow(const std::string& name);

    // -- frames
    // Runs one frame whose real duration was `realSeconds`.
    void RunFrame(double realSeconds);

    // Application events (window focus, hidden or shown, quit) for every behaviour.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

private:
    template <class F>
    void ForEachSystem(F&& f) {
        for (std::size_t i = 0; i < _systems.size(); ++i) f(*_systems[i].second);
    }

    std::unique_ptr<Scene> _scene;
    CoroutineScheduler _coroutines;
    InvokeScheduler _invokes;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> _systems;
    std::vector<std::unique_ptr<ComponentListBase>> _enabledLists;  // by kind; outlive the scene
    std::unique_ptr<SceneSource> _sceneSource;
    std::optional<std::string> _pendingScene;
    double _fixedAccumulator = 0.0;
    Runtime* _previous = nullptr;
};

// State that lives as long as the application rather than a scene (class-level flags of the
// game) registers a reset here; every new Runtime, a new run of the application, calls them
// before anything else, so runs in one process (tests, tools) start as a fresh program does.
//   STORMLANE_ON_RUNTIME_START(ResetRunFlags)   // void ResetRunFlags()
class RuntimeStartHooks {
public:
    static void Register(void (*reset)());
    static void RunAll();
};
struct RuntimeStartRegistration {
    explicit RuntimeStartRegistration(void (*reset)()) { RuntimeStartHooks::Register(reset); }
};
#define STORMLANE_ON_RUNTIME_START(function)                                                  \
    static const ::engine::RuntimeStartRegistration STORMLANE_RUNTIME_CONCAT(s_runtimeStart_, \
                                                                             __LINE__){&function};
#define STORMLANE_RUNTIME_CONCAT_INNER(a, b) a##b
#define STORMLANE_RUNTIME_CONCAT(a, b) STORMLANE_RUNTIME_CONCAT_INNER(a, b)

// The engine's scene loading, as scripts call it.
class SceneLoader {
public:
    static void LoadScene(const std::string& name) { Runtime::Current().RequestSceneLoad(name); }
    static void LoadScene(int buildIndex) { Runtime::Current().RequestSceneLoad(buildIndex); }
    static const Scene& GetActiveScene() { return Runtime::Current().scene(); }
    static int sceneCountInBuildSettings();
};

}  // namespace engine
