// Scene: the live objects, in creation order, and the lifecycle calls made on them.
//
// The Runtime owns one Scene and drives it phase by phase (Runtime::RunFrame). Objects are
// created active at the root; a construction batch (Instantiate, scene loading) defers every
// Awake and OnEnable until the whole batch exists, so copies are complete when they wake.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/UpdateList.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();

    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    void SetIdentity(const std::string& name, int buildIndex) {
        _name = name;
        _buildIndex = buildIndex;
    }

    // Every live object, in creation order (children included).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    std::size_t objectCount() const { return _objects.size(); }

    // -- construction batches (nestable)
    void BeginConstruction() { ++_constructing; }
    void EndConstruction();
    bool constructing() const { return _constructing > 0; }

    // -- phases, each in creation order
    void CallFixedUpdate();
    void CallPendingStarts();
    void CallUpdate();
    void CallLateUpdate();
    void DestroyMarkedObjects();
    // Disables and destroys every object whose root was not kept with DontDestroyOnLoad.
    void UnloadAllButKept();
    // Disables and destroys every object (the runtime is shutting down).
    void UnloadAll();

    template <class F>
    void ForEachBehaviour(F&& f) {
        for (std::size_t i = 0; i < _behaviours.size(); ++i)
            if (Behaviour* b = _behaviours[i]) f(*b);
    }

    // -- used by GameObject, Behaviour and Destroy
    GameObject* NewObject(const std::string& name);
    void OnComponentAttached(GameObject& go, Component& c, unsigned updateFlags);
    void RefreshActivation(GameObject& go);
    void OnBehaviourEnabledChanged(Behaviour& b);
    // Its per-frame calls were `listed` before SetPerFrameCalls changed them.
    void OnPerFrameCallsChanged(Behaviour& b, unsigned listed);
    void MarkForDestroy(Object& object);

private:
    void WakeBehaviour(Behaviour& b);
    void EnableBehaviour(Behaviour& b);
    void DisableBehaviour(Behaviour& b);
    // Lists a behaviour for the callbacks it overrides and has not stopped, while it runs
    // (started and enabled).
    void ListRunning(Behaviour& b);
    void UnlistRunning(Behaviour& b);
    // Adds it to (takes it off) the lists of the per-frame calls among `calls`.
    void JoinLists(Behaviour& b, unsigned calls);
    void LeaveLists(Behaviour& b, unsigned calls);
    void ActivateObject(GameObject& go);
    void DeactivateObject(GameObject& go);
    void MarkSubtree(GameObject& go);
    void DestroyNow();

    std::string _name;
    int _buildIndex = -1;
    uint64_t _nextCreationIndex = 1;
    int _constructing = 0;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Behaviour*> _behaviours;  // every behaviour, creation order
    uint64_t _nextAttachOrder = 1;
    UpdateList _updateList;       // running behaviours overriding Update
    UpdateList _lateUpdateList;   // ... LateUpdate
    UpdateList _fixedUpdateList;  // ... FixedUpdate
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<Ref<GameObject>> _pendingWake;  // created inside a construction batch
    std::vector<Ref<Object>> _destroyQueue;
    std::vector<Ref<Behaviour>> _startScratch;
    std::vector<GameObject*> _dyingObjects;  // scratch lists of DestroyNow
    std::vector<Component*> _dyingComponents;
    bool _destroying = false;
};

}  // namespace engine
