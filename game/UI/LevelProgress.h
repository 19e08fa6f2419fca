// LevelProgress: the bar under the chapter title that fills as the hero walks from where it
// starts to the goal of the end segment, captioned "TRACK" and the share walked in percent. The end
// segment is laid after the empty first segment and one segment per step of the level definition,
// so its place is known before it exists; the goal lies `goalOffset` units from the end segment's
// origin along the track.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelProgress : public engine::Behaviour {
public:
    engine::Ref<engine::Image> imgFill;  // a Filled image (scene data)
    engine::Ref<engine::Text> label;     // the caption; may be absent
    float goalOffset = 0.0f;             // the goal, from the end segment's origin

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    // 0 at the hero's start, 1 at the goal, clamped.
    float Progress() const;

private:
    float GoalZ() const;

    float _startZ = 0.0f;    // the hero's, when the scene starts
    int _shownPercent = -1;  // in the caption
};
