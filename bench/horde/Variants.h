// The ways the horde scenes are built: each runs one scene at one N and prints its line.
#pragma once

#include "HordeScene.h"

namespace horde {

// The engine's bodies and small behaviours of the bench's own (variant=engine). Each gives the
// run's mean ms per frame.
double RunEngine(bool ring, int n, const Options& o);
// The game's templates and components (variant=game).
double RunGame(bool ring, int n, const Options& o);
// o.pairs runs of each variant in turn, each in a program of its own, then the line with the
// median of their game/engine ratios (Pairs.cpp).
void RunPairs(bool ring, int n, const Options& o);
// The game's scene drawn in a window for o.frames frames; 0 when it ran (HordeWindow.cpp).
int ShowGame(bool ring, int n, const Options& o);

}  // namespace horde
