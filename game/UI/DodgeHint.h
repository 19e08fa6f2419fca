// DodgeHint: the first-run hint that teaches steering away from enemies. On the first levels
// of a save whose player has not dodged yet, it shows while an enemy comes near the hero
// (and a little after); once the player has steered the hero sideways far enough with an
// enemy near, the hint is done for good (kept in the saved settings) and hides.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

class DodgeHint : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> hint;  // the hint's text, shown and hidden
    int firstLevels = 2;                   // shown while fewer levels than this are completed
    float nearDistance = 6.0f;             // an enemy this close to the hero counts as near
    float dodgeDistance = 1.5f;            // sideways steering with an enemy near that is a dodge
    float lingerSeconds = 1.5f;            // shown this long after the last enemy went away

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;
    void Start() override;
    void Update() override;

    // -- read by the state snapshot and tests
    static DodgeHint* Current() { return _current.Get(); }  // the scene's, or null
    bool wanted() const { return _wanted; }
    bool everShown() const { return _everShown; }
    bool dodged() const { return _dodged; }
    bool shownNow() const { return hint && hint->activeSelf(); }

private:
    bool EnemyNear();
    void Show(bool on);

    static inline engine::Ref<DodgeHint> _current;
    std::vector<engine::Collider*> _found;
    bool _wanted = false;  // this save and level get the hint
    bool _everShown = false;
    bool _dodged = false;
    bool _hasLastX = false;
    float _lastTargetX = 0.0f;
    float _steered = 0.0f;  // sideways steering with an enemy near, metres
    float _linger = 0.0f;
};
