// Chapter: how much harder this load's level is than the first. Every pass through the level
// list (chapters 1-6, 7-12, ...) raises mob health, the damage mobs deal and the number of mobs
// in each step by the fractions of the ChapterRise asset, and within a pass each level raises
// health and damage a little more; LevelHandler sets the chapter when it chooses the level,
// and the mobs and the track read the scales.
#pragma once

#include "engine/data/Fields.h"

// levels/chapters.json: the rise per pass through the level list.
class ChapterRise : public engine::DataAsset {
public:
    float healthPerPass = 0.0f;   // mob health grows by this fraction of its own each pass
    float damagePerPass = 0.0f;   // the damage of mobs' strikes, charges and shots
    float countPerPass = 0.0f;    // the mobs of every step (rounded to whole mobs)
    float healthPerLevel = 0.0f;  // and within a pass, per level after the first
    float damagePerLevel = 0.0f;

    void Fields(engine::FieldVisitor& v) override;
};

class Chapter {
public:
    // `pass` 0 is the first time through the list, `levelInPass` 0 its first level; `rise`
    // may be null (no rise).
    static void Set(int pass, int levelInPass, const ChapterRise* rise);
    static int Pass() { return _pass; }
    static float HealthScale() { return _health; }
    static float DamageScale() { return _damage; }
    // `count` mobs of a step, raised for this pass (never fewer than written).
    static int Count(int count);

private:
    static inline int _pass = 0;
    static inline float _health = 1.0f;
    static inline float _damage = 1.0f;
    static inline float _count = 1.0f;
};
