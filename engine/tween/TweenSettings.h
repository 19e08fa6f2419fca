// TweenSettings: a scene's tween capacity, set from its data. When the scene wakes, the tween
// pool is sized for the most tweens the scene plays at once and every record gets capacity for
// its longest shake, so the first fight of a run does not grow the pool frame after frame.
// The capacity is then fixed: past it a new tween takes the oldest finite tween's record
// (TweenManager.h), so no fight, however long or crowded, grows the pool.
//
//   { "type": "TweenSettings", "capacity": 512, "shakeMoves": 8 }
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class TweenSettings : public Behaviour {
public:
    int capacity = 0;    // tween records kept ready, and the most there are (0: no limit)
    int shakeMoves = 0;  // moves of the longest shake (vibrato x duration, at least 2)

    void Fields(FieldVisitor& v) override;
    void Awake() override;
};

}  // namespace engine
