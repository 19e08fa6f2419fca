// BossGate: the end gate of a level with a boss stays shut while the boss lives. The spawner
// shuts it when it sets the boss out on the end segment; the goal's trigger tells it where the
// goal line is. While it is shut the camera rig halts short of the goal (so the hero, who
// follows the steering target on the rig, fights the boss before the line) and the goal does
// not end the level; the boss's death opens it, and a hero already on the line then wins.
#pragma once

class BossGate {
public:
    // A new scene: no boss, the gate open.
    static void Reset();
    // The boss is out: the gate is shut until it dies.
    static void Shut() { _shut = true; }
    static void SetGoal(float goalZ) { _goalZ = goalZ; }
    // No boss set out, or the one set out is dead or gone.
    static bool Open();
    // The furthest z the camera rig may reach while the gate is shut (no limit when open).
    static float RigLimitZ();

    // The rig's steering target rides this far ahead of the rig; the rig halts so that the
    // target stays this much more short of the goal line.
    static constexpr float kTargetAhead = 6.0f;
    static constexpr float kHaltBeforeGoal = 4.0f;

private:
    static inline bool _shut = false;
    static inline float _goalZ = 0.0f;
};
