// The program: turns parsed options into a run (headless or in a window) and returns the exit
// status: 0 for a finished run, 2 for anything the user can fix (bad options, bad data, missing
// assets, an unwritable data folder, no display), with one clear message on stderr.
#pragma once

#include <cstdint>
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// Something that feeds the pointer before each frame, through the input system's injection
// path (the autoplay bot; tests).
class InputSource {
public:
    virtual ~InputSource() = default;
    // `frame` is the number of the frame about to run (1 for the first).
    virtual void BeforeFrame(uint64_t frame) = 0;
};

// `input` (optional) drives the pointer; --autoplay makes the game's bot the source when none
// is given.
int RunProgram(const Options& options, std::ostream& out, std::ostream& err,
               InputSource* input = nullptr);

}  // namespace app
