// The window layer: the message of a windowed start without a display, and the shaders building
// as GLSL ES 3.0 too (in an ES context through the same offscreen EGL driver), and a PNG that
// cannot be written whole being an error with no file left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>

#include <SDL.h>
#include <epoxy/gl.h>

#include "RenderFixture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Window.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace {

// Sets environment variables for the scope and puts the old values back.
class EnvironmentScope {
public:
    // A null value removes the variable. The old value is copied into a string before the change,
    // because the pointer from getenv may stop being valid once the environment is modified.
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvironmentScope() {
        // Newest first, so that a name set twice in one scope ends with the value it had before
        // the first Set.
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    // An empty optional means the variable was not set at all, which is restored by unsetting it;
    // a variable set to an empty string keeps that string.
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

}  // namespace

TEST(Window, APngThatDoesNotFitOnTheDiskIsAnErrorAndLeavesNoFile) {
    // Noise, so that the picture does not compress below the space left.
    std::vector<uint8_t> rgba(64 * 64 * 4);
    std::mt19937 random(5);
    for (uint8_t& byte : rgba) byte = uint8_t(random());
    const testsupport::TempFolder scratch("png-full");
    const std::string png = (scratch / "shot.png").string();
    {
        // The limit of 2000 bytes is far below the 16384 bytes of noise, and it lasts only for
        // this block, so the second write below has room.
        const testsupport::FileSizeLimit fullDisk(2000);
        EXPECT_FALSE(WritePng(png, 64, 64, rgba));
    }
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path())) << "no empty or cut-off picture";
    EXPECT_TRUE(WritePng(png, 64, 64, rgba)) << "with room, the same picture is written";
    // Shows that the finished picture really is larger than the limit, so the first write could
    // not have fitted.
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
}

TEST(Window, WindowedStartWithoutADisplaySaysHowToRun) {
    EnvironmentScope env;
    const testsupport::TempFolder emptyFolder("no-display");
    const std::string empty = emptyFolder.path().string();
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    env.Set("XDG_RUNTIME_DIR", empty.c_str());  // no Wayland socket to fall back on
    // A driver named here would replace SDL's own search, and some drivers, such as the offscreen
    // one, open without a display.
    env.Set("SDL_VIDEODRIVER", nullptr);
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    try {
        auto w = Window::Open(o);
        ADD_FAILURE() << "a window opened without a display (driver " << w->videoDriver() << ")";
    } catch (const WindowError& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("no display"), std::string::npos) << m;
        EXPECT_NE(m.find("--headless"), std::string::npos) << m;
        EXPECT_NE(m.find("xvfb-run"), std::string::npos) << m;
    }
}

TEST(Window, ShadersAlsoBuildAsGlslEs3) {
    std::string why;
    engine::App* app = render_test::SharedApp(&why);
    if (!app) GTEST_SKIP() << "no GL context: " << why;
    // SDL keeps these attributes globally and reads them when a window and its context are
    // created, so leftovers are cleared and the ES 3.0 request is made before SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* w = SDL_CreateWindow("es", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(w, nullptr) << SDL_GetError();
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        SDL_DestroyWindow(w);
        app->window().MakeCurrent();
        GTEST_SKIP() << "no GLES 3.0 context here: " << SDL_GetError();
    }
    // Asks about the current context, which SDL_GL_CreateContext has just switched to the new one.
    EXPECT_FALSE(epoxy_is_desktop_gl());
    {
        struct {
            const char* name;
            const char* vs;
            const char* fs;
        } programs[] = {{"lit", shaders::kLitVertex, shaders::kLitFragment},
                        {"shadow", shaders::kShadowVertex, shaders::kShadowFragment},
                        {"quad", shaders::kQuadVertex, shaders::kQuadFragment}};
        for (const auto& p : programs) {
            // Declared inside the loop, so each program goes out of scope while the ES context is
            // still current, ahead of the deletion below.
            ShaderProgram program;
            EXPECT_TRUE(program.Build(p.name, p.vs, p.fs, ShaderProgram::Dialect::Es300))
                << program.error();
        }
    }
    SDL_GL_DeleteContext(ctx);
    SDL_DestroyWindow(w);
    // Deleting the ES context leaves none current, and the app is shared, so its own context is
    // put back for whatever draws next.
    app->window().MakeCurrent();
}
