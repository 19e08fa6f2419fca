// Renderer: the engine system that draws the running scene at the end of every frame (the
// Draw hook) from the main camera: meshes, sprites, particles, world-space canvases and the
// screen canvas, then the debug overlay. Without a RenderDevice (headless runs) it does
// nothing, so the same program runs with and without a window.
//
// lastFrame() reports what the frame cost: draw calls (which do not grow with the number of
// objects that share a mesh and a material), instances, quads and CPU time.
#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneCollector.h"
#include "engine/render/UiCollector.h"

namespace engine {

class Camera;

class Renderer : public EngineSystem {
public:
    // Off: frames are not drawn (a headless run that only wants one screenshot draws that
    // frame alone).
    bool enabled = true;

    void Draw() override;

    const RenderStats& lastFrame() const { return _stats; }
    const DrawList& drawList() const { return _list; }

    // Works out the frame's drawing without GL (the CPU half of Draw): for benchmarks and
    // tests. Uses the main camera (or the first camera); with none, only the screen UI.
    void Prepare(glm::ivec2 viewport, DrawList& out, GlyphAtlas* glyphs);

    // The camera the renderer draws from: the main camera, else the first enabled one.
    static Camera* ViewCamera();

private:
    SceneCollector _scene;
    UiCollector _ui;
    DrawList _list;
    RenderStats _stats;
};

}  // namespace engine
