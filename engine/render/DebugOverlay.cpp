/*
 * Connects Dear ImGui to the window, passes it events and draws up to two panels over the frame.
 * Draw opens an ImGui frame, builds the panels whose flags are set and submits the result. The
 * inspector's tree records the clicked object in _selected, and the rest of that panel edits it
 * through its setters, or through a FieldEditor for component fields.
 */
#include "engine/render/DebugOverlay.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/FieldEditor.h"
#include "engine/render/GL.h"
#include "engine/render/Window.h"

namespace engine {

namespace {
// The C++ name of a component added in code (data-made ones carry their registered name).
std::string TypeNameOf(const Component& c) {
    // __cxa_demangle allocates the result, so it must be freed here; on failure the raw type name
    // is used. The 8 characters cut below are "engine::", so "engine::Foo" shows as "Foo".
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(c).name();
    std::free(name);
    if (out.rfind("engine::", 0) == 0) out = out.substr(8);
    return out;
}
}  // namespace

// The ImGui context has to exist before its IO, style and backends are touched, and the window
// must already have its GL context.
DebugOverlay::DebugOverlay(Window& window) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the program
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 6.0f;
    ImGui::GetStyle().Alpha = 0.92f;
    ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    ImGui_ImplOpenGL3_Init(gl::kEs ? "#version 300 es" : "#version 330 core");
}

// Reverse order of the constructor: the backends keep their state in the ImGui context, so that
// goes last. The GL context must still be alive here.
DebugOverlay::~DebugOverlay() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

// ImGui gets the event even with both panels closed. The early false matters because the capture
// flags are refreshed by NewFrame, which Draw skips while nothing is open, so they could be stale.
bool DebugOverlay::HandleEvent(const SDL_Event& e) {
    ImGui_ImplSDL2_ProcessEvent(&e);
    if (!_stats && !_inspector) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_MOUSEMOTION:
            return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
            return io.WantCaptureKeyboard;
        default:
            return false;
    }
}

// Timing runs before the early return, so the average is current when a panel opens. Each frame
// moves it a tenth of the way: from 16.7 ms, one frame of 26.7 ms gives 17.7.
void DebugOverlay::Draw(const RenderStats& stats) {
    const auto now = std::chrono::steady_clock::now();
    const float ms = std::chrono::duration<float, std::milli>(now - _last).count();
    _last = now;
    _smoothedFrameMs += (ms - _smoothedFrameMs) * 0.1f;
    if (!_stats && !_inspector) return;

    // The backends go first because they supply the display size and input that ImGui::NewFrame
    // reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    if (_stats) StatsPanel(stats);
    if (_inspector) InspectorPanel();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

// The frame rate sits at the right edge, a tenth of the height above the bottom: clear of a
// game's top bar and pause button, of a bottom row of slots or tabs, and sized to the window.
// The draw statistics come with the inspector (F1) open.
void DebugOverlay::StatsPanel(const RenderStats& s) {
    const ImGuiIO& io = ImGui::GetIO();
    // Text grows with windows taller than 960 and never shrinks: a height of 1440 gives 1.5, 720
    // stays at 1.
    const float scale = std::max(1.0f, io.DisplaySize.y / 960.0f);
    // The pivot (1, 1) puts the panel's bottom-right corner at this point, so longer text grows
    // left and up, not off the screen.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 6.0f * scale, io.DisplaySize.y * 0.9f),
                            ImGuiCond_Always, ImVec2(1.0f, 1.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
        ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
        ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoInputs;
    if (ImGui::Begin("##stats", nullptr, flags)) {
        ImGui::SetWindowFontScale(scale);
        // The lower bound keeps the division finite; 16.7 ms prints as 60 fps.
        ImGui::Text("%.0f fps  %.1f ms", 1000.0f / std::max(_smoothedFrameMs, 0.01f),
                    _smoothedFrameMs);
        if (_inspector) {
            ImGui::Text("draw calls %d (shadow %d)", s.drawCalls, s.shadowDrawCalls);
            ImGui::Text("batches %d  instances %d", s.meshBatches, s.meshInstances);
            ImGui::Text("quads %d  culled %d", s.quads, s.culled);
            ImGui::Text("cpu: prepare %.2f ms  submit %.2f ms", s.prepareMs, s.submitMs);
        }
    }
    ImGui::End();
}

void DebugOverlay::ObjectNode(GameObject& go) {
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (go.transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    if (_selected.Get() == &go) flags |= ImGuiTreeNodeFlags_Selected;
    if (!go.activeInHierarchy())
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1.0f));
    // The object's address is the node's ID, so objects with equal names open and close
    // separately.
    bool open = ImGui::TreeNodeEx(&go, flags, "%s", go.name.c_str());
    if (!go.activeInHierarchy()) ImGui::PopStyleColor();
    // Tests the node just submitted, so it must stay ahead of the children. A click on the arrow
    // opens the node without selecting it.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) _selected = &go;
    if (open) {
        for (Transform* child : go.transform()->children()) ObjectNode(*child->gameObject());
        ImGui::TreePop();
    }
}

void DebugOverlay::InspectorPanel() {
    if (!Runtime::HasCurrent()) return;
    Scene& scene = Runtime::Current().scene();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(8, 120), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.9f, io.DisplaySize.y * 0.6f),
                             ImGuiCond_FirstUseEver);
    // Passing the flag gives the window a close button that clears it. End is due even when Begin
    // returns false.
    if (!ImGui::Begin("Inspector (F1)", &_inspector)) {
        ImGui::End();
        return;
    }
    ImGui::Text("scene '%s': %zu objects", scene.name().c_str(), scene.objectCount());
    if (ImGui::BeginChild("tree", ImVec2(0, ImGui::GetContentRegionAvail().y * 0.4f), true)) {
        // Starts from objects without a parent; ObjectNode reaches the others through their
        // transforms.
        for (const auto& go : scene.objects())
            if (!go->transform()->parent() && !go->markedForDestroy()) ObjectNode(*go);
    }
    ImGui::EndChild();
    if (GameObject* go = _selected.Get()) {
        // Keeps widget state apart per object, so an open header or a drag does not carry over to
        // the next selection.
        ImGui::PushID(go);
        bool active = go->activeSelf();
        if (ImGui::Checkbox("active", &active)) go->SetActive(active);
        ImGui::SameLine();
        ImGui::Text("%s  tag %s  layer %d", go->name.c_str(), go->tag().c_str(), go->layer());
        Transform* t = go->transform();
        if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) {
            // The widgets edit copies, and a setter runs only on a change, so merely looking at an
            // object writes nothing to its transform.
            glm::vec3 p = t->localPosition(), e = t->localEulerAngles(), s = t->localScale();
            if (ImGui::DragFloat3("position", &p.x, 0.05f)) t->SetLocalPosition(p);
            if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
            if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t->SetLocalScale(s);
        }
        int index = 0;
        for (const auto& c : go->components()) {
            // Two components of one type have the same header text; the index keeps their IDs
            // distinct.
            ImGui::PushID(index++);
            const std::string type = c->typeName()[0] ? std::string(c->typeName()) : TypeNameOf(*c);
            if (ImGui::CollapsingHeader(type.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                    bool enabled = b->enabled();
                    if (ImGui::Checkbox("enabled", &enabled)) b->SetEnabled(enabled);
                }
                // A new editor for each component starts with no open scopes and its field IDs
                // counting from 1.
                FieldEditor editor;
                c->Fields(editor);
            }
            ImGui::PopID();
        }
        ImGui::PopID();
    }
    ImGui::End();
}

}  // namespace engine
