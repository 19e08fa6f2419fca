// TreantMob: a melee mob kind (see MeleeMob); its look and tuning live in its template.
#pragma once

#include "game/Mobs/MeleeMob.h"

class TreantMob : public MeleeMob {};
