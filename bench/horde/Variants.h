// The ways the horde scenes are built: each runs one scene at one N and prints its line.
#pragma once

#include "HordeScene.h"

namespace horde {

// The engine's bodies and small behaviours of the bench's own (variant=engine).
void RunEngine(bool ring, int n, const Options& o);

}  // namespace horde
