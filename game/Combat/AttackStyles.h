// AttackStyles: the kinds of attack. The value keys the attack pools, each launcher and each
// attack object (and so the hit effect an object shows); the one-eyed mob's meteor is filed
// under Meteor. Tornado is kept for its number: nothing uses it.
#pragma once

#include "engine/data/Fields.h"

enum class AttackStyles : int {
    Fireball = 0,
    ChainLightning = 1,
    GravityBall = 2,
    LightningStrike = 3,
    SingleShot = 4,
    Nova = 5,
    Tornado = 6,
    Meteor = 7,
};

STORMLANE_ENUM(AttackStyles, Fireball, ChainLightning, GravityBall, LightningStrike, SingleShot,
               Nova, Tornado, Meteor)
