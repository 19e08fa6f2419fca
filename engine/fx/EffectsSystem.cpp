#include "engine/fx/EffectsSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {

EffectsSystem::EffectsSystem() {
    _systems.reserve(256);
    _joining.reserve(32);
}

void EffectsSystem::Insert(ParticleSystem* system) {
    const uint64_t order = system->gameObject()->creationIndex();
    auto at = std::upper_bound(
        _systems.begin(), _systems.end(), order,
        [](uint64_t o, const ParticleSystem* s) { return o < s->gameObject()->creationIndex(); });
    _systems.insert(at, system);
}

void EffectsSystem::Add(ParticleSystem* system) {
    if (std::find(_systems.begin(), _systems.end(), system) != _systems.end()) return;
    if (std::find(_joining.begin(), _joining.end(), system) != _joining.end()) return;
    if (_updating)
        _joining.push_back(system);
    else
        Insert(system);
}

void EffectsSystem::Remove(ParticleSystem* system) {
    _joining.erase(std::remove(_joining.begin(), _joining.end(), system), _joining.end());
    auto it = std::find(_systems.begin(), _systems.end(), system);
    if (it == _systems.end()) return;
    if (_updating) {
        *it = nullptr;
        _hasHoles = true;
    } else {
        _systems.erase(it);
    }
}

void EffectsSystem::UpdateEffects() {
    const float dt = Time::deltaTime();
    _updating = true;
    for (std::size_t i = 0; i < _systems.size(); ++i)
        if (ParticleSystem* s = _systems[i]) s->Simulate(dt);
    _updating = false;
    if (_hasHoles) {
        _systems.erase(std::remove(_systems.begin(), _systems.end(), nullptr), _systems.end());
        _hasHoles = false;
    }
    for (ParticleSystem* s : _joining) Insert(s);
    _joining.clear();
}

}  // namespace engine
