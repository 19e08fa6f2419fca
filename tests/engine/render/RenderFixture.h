// Shared by the render tests: one offscreen App for the whole test program (making a GL context
// is slow), scene-building helpers and pixel reading.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/App.h"
#include "engine/view/Material.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace render_test {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The offscreen app, made on first use; null (with the reason) where no GL context can be made.
engine::App* SharedApp(std::string* why = nullptr);

// Skips the calling test, saying why, when there is no GL context.
#define REQUIRE_GL()                                                                   \
    do {                                                                               \
        std::string why_;                                                              \
        if (!render_test::SharedApp(&why_)) GTEST_SKIP() << "no GL context: " << why_; \
    } while (0)

// A camera at `position` looking at `target`, tagged MainCamera, clearing to `background`.
engine::Camera* MakeCamera(const glm::vec3& position, const glm::vec3& target,
                           const engine::Color& background);
// An object drawing a primitive with a material.
engine::GameObject* MakeMesh(const std::string& mesh, const glm::vec3& position,
                             std::shared_ptr<engine::Material> material,
                             const glm::vec3& scale = glm::vec3(1.0f));
// A material of one flat colour that ignores the light (exact colours in pictures).
std::shared_ptr<engine::Material> Flat(const engine::Color& c);

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first
    // The colour at (x, y) with y counted from the top.
    engine::Color At(int x, int y) const;
    // The colour at a fraction of the width and height (from the top-left).
    engine::Color AtFraction(float fx, float fy) const {
        return At(int(fx * float(width - 1) + 0.5f), int(fy * float(height - 1) + 0.5f));
    }
};

// Runs one frame of the current runtime (drawing through the shared app) and reads it back.
Picture DrawFrame(engine::Runtime& rt);
// Also writes the picture under the build folder (render-test-<name>.png) for a look.
void Keep(const Picture& p, const std::string& name);

// Colours compare within a tolerance per channel.
::testing::AssertionResult Near(const engine::Color& actual, const engine::Color& expected,
                                float tolerance = 0.04f);

}  // namespace render_test
