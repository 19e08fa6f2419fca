// FrameLoop: who calls the program's frames. Natively the program loops by itself; in a browser
// the page must get control back after every frame, so the browser calls each frame (at its
// display's rate, through requestAnimationFrame, or as fast as it can for an unpaced run).
//
//   return engine::RunFrames([&] { return run.Frame(); }, [&] { return run.Finish(); }, paced);
#pragma once

#include <functional>

namespace engine {

// Calls `frame` until it returns false, then `finish`. Natively all of it happens in this call,
// which returns finish's status. On the web this returns -1 at once, the frames run after it,
// and finish's status goes to the page (Module.onProgramExit(status), when the page set it).
// `paced`: one frame per displayed frame; otherwise frames follow each other at once (headless
// runs).
int RunFrames(std::function<bool()> frame, std::function<int()> finish, bool paced);

}  // namespace engine
