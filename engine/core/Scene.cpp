#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/CoroutineScheduler.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Runtime.h"

namespace engine {

Scene::Scene() {
    _objects.reserve(1024);
    _behaviours.reserve(1024);
}

Scene::~Scene() {
    UnloadAll();
}

GameObject* Scene::NewObject(const std::string& name) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name = name;
    go->_creationIndex = _nextCreationIndex++;
    _objects.push_back(std::move(owned));
    if (_constructing > 0) {
        go->_wakePending = true;
        _pendingWake.emplace_back(go);
    }
    return go;
}

void Scene::OnComponentAttached(GameObject& go, Component& c, unsigned updateFlags) {
    auto* b = c.AsBehaviour();
    if (!b) return;
    b->_updateFlags = updateFlags;
    b->_attachOrder = _nextAttachOrder++;
    _behaviours.push_back(b);
    // Every behaviour may wait for its Start at once (a burst of pooled copies handed out for
    // the first time): the start list has capacity for all of them (its scratch takes the
    // same capacity before it swaps with it).
    if (_pendingStarts.capacity() < _behaviours.capacity())
        _pendingStarts.reserve(_behaviours.capacity());
    if (updateFlags & GameObject::kUpdate) _updateList.Expect();
    if (updateFlags & GameObject::kLateUpdate) _lateUpdateList.Expect();
    if (updateFlags & GameObject::kFixedUpdate) _fixedUpdateList.Expect();
    // Added to a live object: wakes at once, as a script added in play would.
    if (!go._wakePending && go.activeInHierarchy()) {
        WakeBehaviour(*b);
        EnableBehaviour(*b);
    }
}

void Scene::EndConstruction() {
    assert(_constructing > 0 && "EndConstruction without BeginConstruction");
    if (--_constructing > 0) return;
    // Objects wake in creation order; each one's behaviours get Awake then OnEnable in turn.
    // Waking may create more objects (appended, woken in this same loop).
    for (std::size_t i = 0; i < _pendingWake.size(); ++i) {
        GameObject* go = _pendingWake[i].Get();
        if (!go) continue;
        go->_wakePending = false;
        if (go->_markedForDestroy || !go->activeInHierarchy()) continue;
        ActivateObject(*go);
    }
    _pendingWake.clear();
}

// -- activation -------------------------------------------------------------------------------

void Scene::WakeBehaviour(Behaviour& b) {
    if (b._awakeCalled) return;
    b._awakeCalled = true;
    b.Awake();
}

void Scene::EnableBehaviour(Behaviour& b) {
    if (b._enableCalled || !b._enabled || !b.gameObject()->activeInHierarchy()) return;
    if (b.gameObject()->_markedForDestroy) return;
    b._enableCalled = true;
    if (b._startCalled) {
        ListRunning(b);
    } else if (!b._startQueued) {
        b._startQueued = true;
        _pendingStarts.emplace_back(&b);
    }
    b.OnEnable();
}

void Scene::DisableBehaviour(Behaviour& b) {
    if (!b._enableCalled) return;
    b._enableCalled = false;
    UnlistRunning(b);
    b.OnDisable();
}

void Scene::ListRunning(Behaviour& b) {
    JoinLists(b, b.perFrameCalls());
}

void Scene::UnlistRunning(Behaviour& b) {
    LeaveLists(b, b.perFrameCalls());
}

void Scene::JoinLists(Behaviour& b, unsigned calls) {
    if (calls & GameObject::kUpdate) _updateList.Join(&b, b._attachOrder);
    if (calls & GameObject::kLateUpdate) _lateUpdateList.Join(&b, b._attachOrder);
    if (calls & GameObject::kFixedUpdate) _fixedUpdateList.Join(&b, b._attachOrder);
}

void Scene::LeaveLists(Behaviour& b, unsigned calls) {
    if (calls & GameObject::kUpdate) _updateList.Leave(b._attachOrder);
    if (calls & GameObject::kLateUpdate) _lateUpdateList.Leave(b._attachOrder);
    if (calls & GameObject::kFixedUpdate) _fixedUpdateList.Leave(b._attachOrder);
}

void Scene::OnPerFrameCallsChanged(Behaviour& b, unsigned listed) {
    // Not running (not started, or disabled): it is listed as it is when it runs.
    if (!b._enableCalled || !b._startCalled || b._destroyCalled) return;
    const unsigned now = b.perFrameCalls();
    JoinLists(b, now & ~listed);
    LeaveLists(b, listed & ~now);
}

// Awake (first time) and OnEnable for the object's own behaviours; children are handled by
// RefreshActivation's walk.
void Scene::ActivateObject(GameObject& go) {
    auto& comps = go._components;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (!go.activeInHierarchy()) return;  // a callback switched it off again
        if (auto* b = comps[i]->AsBehaviour()) {
            WakeBehaviour(*b);
            if (go.activeInHierarchy()) EnableBehaviour(*b);
        }
    }
}

void Scene::DeactivateObject(GameObject& go) {
    auto& comps = go._components;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        if (auto* b = comps[i]->AsBehaviour()) {
            Runtime::Current().coroutines().StopAll(*b);
            DisableBehaviour(*b);
        }
    }
}

void Scene::RefreshActivation(GameObject& go) {
    Transform* parent = go._transform.parent();
    bool now = go._activeSelf && (!parent || parent->gameObject()->_activeInHierarchy);
    if (now == go._activeInHierarchy) return;
    go._activeInHierarchy = now;
    if (!(_constructing > 0 && go._wakePending)) {
        if (now)
            ActivateObject(go);
        else
            DeactivateObject(go);
    }
    // Children follow; a callback above may have changed this object's state again, in which
    // case its own refresh already walked them.
    if (go._activeInHierarchy != now) return;
    for (std::size_t i = 0; i < go._transform._children.size(); ++i)
        RefreshActivation(*go._transform._children[i]->gameObject());
}

void Scene::OnBehaviourEnabledChanged(Behaviour& b) {
    GameObject& go = *b.gameObject();
    if (!go.activeInHierarchy() || !b._awakeCalled) return;
    if (b._enabled)
        EnableBehaviour(b);
    else
        DisableBehaviour(b);
}

// -- phases -----------------------------------------------------------------------------------

// Behaviours attached during a walk wait for the next frame.
void Scene::CallFixedUpdate() {
    _fixedUpdateList.Walk(_nextAttachOrder, [](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::CallUpdate() {
    _updateList.Walk(_nextAttachOrder, [](Behaviour& b) { b.Update(); });
}
void Scene::CallLateUpdate() {
    _lateUpdateList.Walk(_nextAttachOrder, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::CallPendingStarts() {
    // Start may enable or create more behaviours; they start in this same call.
    while (!_pendingStarts.empty()) {
        _startScratch.reserve(_pendingStarts.capacity());  // empty here: nothing is walked
        _startScratch.swap(_pendingStarts);
        for (const Ref<Behaviour>& ref : _startScratch) {
            Behaviour* b = ref.Get();
            if (!b) continue;
            b->_startQueued = false;
            // Disabled again before its turn: it starts when next enabled.
            if (b->_startCalled || !b->_enableCalled) continue;
            b->_startCalled = true;
            ListRunning(*b);
            b->Start();
        }
        _startScratch.clear();
    }
}

// -- destruction ------------------------------------------------------------------------------

void Scene::MarkSubtree(GameObject& go) {
    go._markedForDestroy = true;
    for (Transform* child : go._transform._children) MarkSubtree(*child->gameObject());
}

void Scene::MarkForDestroy(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->_markedForDestroy) return;
        MarkSubtree(*go);
    } else if (dynamic_cast<Transform*>(&object)) {
        assert(false && "a Transform cannot be destroyed; destroy its GameObject");
        return;
    }
    _destroyQueue.emplace_back(&object);
}

void Scene::DestroyMarkedObjects() {
    if (_destroyQueue.empty() || _destroying) return;
    DestroyNow();
}

void Scene::DestroyNow() {
    _destroying = true;
    std::vector<GameObject*>& dying = _dyingObjects;
    std::vector<Component*>& dyingComponents = _dyingComponents;
    dying.clear();
    dyingComponents.clear();
    // OnDisable / OnDestroy may destroy more objects: the queue is walked until empty.
    for (std::size_t q = 0; q < _destroyQueue.size(); ++q) {
        Object* target = _destroyQueue[q].Get();
        if (!target) continue;
        auto behaviourCall = [this](Behaviour& b) {
            Runtime::Current().coroutines().StopAll(b);
            Runtime::Current().invokes().CancelAll(b);
            if (b._enableCalled) {
                b._enableCalled = false;
                UnlistRunning(b);
                b.OnDisable();
            }
            if (b._awakeCalled && !b._destroyCalled) {
                b._destroyCalled = true;
                b.OnDestroy();
            }
        };
        if (auto* root = dynamic_cast<GameObject*>(target)) {
            // Collect the subtree, parents first.
            std::size_t first = dying.size();
            dying.push_back(root);
            for (std::size_t i = first; i < dying.size(); ++i)
                for (Transform* c : dying[i]->_transform._children)
                    dying.push_back(c->gameObject());
            for (std::size_t i = first; i < dying.size(); ++i)
                for (auto& c : dying[i]->_components)
                    if (auto* b = c->AsBehaviour()) behaviourCall(*b);
        } else if (auto* c = dynamic_cast<Component*>(target)) {
            if (auto* b = c->AsBehaviour()) behaviourCall(*b);
            dyingComponents.push_back(c);
        }
    }
    _destroyQueue.clear();

    auto isDead = [](Behaviour* b) {
        return b == nullptr || b->_destroyCalled || b->gameObject()->_markedForDestroy;
    };
    for (Component* c : dyingComponents) {
        if (auto* b = c->AsBehaviour()) b->_destroyCalled = true;
    }
    std::erase_if(_behaviours, [&](Behaviour* b) {
        if (!isDead(b)) return false;
        if (b) {
            UnlistRunning(*b);
            if (b->_updateFlags & GameObject::kUpdate) _updateList.Forget();
            if (b->_updateFlags & GameObject::kLateUpdate) _lateUpdateList.Forget();
            if (b->_updateFlags & GameObject::kFixedUpdate) _fixedUpdateList.Forget();
        }
        return true;
    });

    // Components destroyed on their own (their object lives on).
    for (Component* c : dyingComponents) {
        GameObject* go = c->gameObject();
        if (go->_markedForDestroy) continue;  // goes with its object
        std::erase_if(go->_components,
                      [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    // Unlink the dying subtrees from the living, then free them all.
    for (GameObject* go : dying) {
        Transform& t = go->_transform;
        if (t._parent && !t._parent->gameObject()->_markedForDestroy) {
            auto& siblings = t._parent->_children;
            siblings.erase(std::find(siblings.begin(), siblings.end(), &t));
        }
        t._parent = nullptr;
        t._children.clear();
    }
    std::erase_if(_objects,
                  [](const std::unique_ptr<GameObject>& p) { return p->_markedForDestroy; });
    _destroying = false;
}

void Scene::UnloadAllButKept() {
    for (auto& o : _objects) {
        GameObject* go = o.get();
        if (go->_transform.parent() == nullptr && !go->_keepOnLoad) MarkForDestroy(*go);
    }
    DestroyNow();
}

void Scene::UnloadAll() {
    for (auto& o : _objects)
        if (o->_transform.parent() == nullptr) MarkForDestroy(*o);
    DestroyNow();
}

}  // namespace engine
