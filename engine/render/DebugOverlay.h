// DebugOverlay: the Dear ImGui layer over the game: F3 shows frames per second, frame time
// and what the renderer drew (draw calls, batches, instances, quads); F1 opens an inspector
// of the scene's objects, their transforms and their components' data fields, editable while
// the game runs. Nothing of ImGui runs while both are closed.
#pragma once

#include <chrono>

#include "engine/render/RenderDevice.h"

union SDL_Event;

namespace engine {

class GameObject;
class Window;

class DebugOverlay {
public:
    explicit DebugOverlay(Window& window);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    // Lets ImGui see the event; true when a debug window takes it (the game should not).
    bool HandleEvent(const SDL_Event& e);

    void ToggleStats() { _stats = !_stats; }
    void ToggleInspector() { _inspector = !_inspector; }
    bool statsShown() const { return _stats; }
    bool inspectorShown() const { return _inspector; }
    void SetStatsShown(bool on) { _stats = on; }
    // The object whose components the inspector shows.
    void Select(GameObject* go) { _selected = go; }

    // Draws the open panels into the current frame.
    void Draw(const RenderStats& stats);

private:
    void StatsPanel(const RenderStats& stats);
    void InspectorPanel();
    void ObjectNode(GameObject& go);

    bool _stats = false;
    bool _inspector = false;
    Ref<GameObject> _selected;
    std::chrono::steady_clock::time_point _last = std::chrono::steady_clock::now();
    float _smoothedFrameMs = 16.7f;
};

}  // namespace engine
