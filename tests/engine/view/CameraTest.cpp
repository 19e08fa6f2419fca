// The camera's view: rays through screen points against the field of view, round trips
// between world and screen points, the render matrices agreeing with the rays, and which
// camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"

using namespace engine;

namespace {

// Tests one tilted camera from several sides that must agree with each other. The fixture builds
// it anew for each test, and the two helpers compare vectors with a tolerance and measure angles.
// The first tests tie rays to the transform and the field of view; the matrix and round-trip tests
// then use those rays as their reference. The last two change the screen size and the set of
// cameras.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

float AngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::degrees(
        std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        // Looking down at the track from above and behind, as the game's rig does.
        go->transform()->SetPosition({1, 12, -8});
        // With pitch and yaw both set, forward, up and right all differ from the world axes, so
        // swapped axes show up as failures.
        go->transform()->SetEulerAngles({50, 10, 0});
        cam = go->AddComponent<Camera>();
    }
    Runtime rt;
    // Null until SetUp runs; by then rt has been constructed, so objects are created inside a live
    // Runtime.
    Camera* cam = nullptr;
};

TEST_F(CameraTest, CentreRayRunsAlongForwardFromTheNearPlane) {
    const Ray r =
        cam->ScreenPointToRay(glm::vec3(Screen::width() / 2.0f, Screen::height() / 2.0f, 0));
    ExpectNear(r.direction, cam->transform()->forward());
    ExpectNear(r.origin,
               cam->transform()->position() + cam->transform()->forward() * cam->nearClipPlane());
}

TEST_F(CameraTest, EdgeRaysMatchTheFieldOfView) {
    const float w = float(Screen::width()), h = float(Screen::height());
    const glm::vec3 f = cam->transform()->forward();
    const glm::vec3 up = cam->transform()->up();
    const glm::vec3 right = cam->transform()->right();
    for (float fov : {60.0f, 68.0f}) {
        // The second pass changes the angle on the same camera, so the rays have to follow the new
        // value.
        cam->SetFieldOfView(fov);
        // Top and bottom edges: half the vertical field of view, above and below forward.
        const Ray top = cam->ScreenPointToRay(glm::vec3(w / 2, h, 0));
        const Ray bottom = cam->ScreenPointToRay(glm::vec3(w / 2, 0, 0));
        EXPECT_NEAR(AngleDegrees(top.direction, f), fov / 2, 1e-3f);
        EXPECT_GT(glm::dot(top.direction, up), 0.0f);
        EXPECT_LT(glm::dot(bottom.direction, up), 0.0f);
        // The top-right corner: tan of each part is tan(fov / 2), times the aspect across.
        const Ray corner = cam->ScreenPointToRay(glm::vec3(w, h, 0));
        // Scales the ray so that its part along forward is 1; its up and right parts are then
        // plain tangents. For 60 degrees on 1080 x 1920 they are tan 30 = 0.577 and 0.577 * 0.5625
        // = 0.325.
        const glm::vec3 d = corner.direction / glm::dot(corner.direction, f);
        const float t = std::tan(glm::radians(fov / 2));
        EXPECT_NEAR(glm::dot(d, up), t, 1e-4f);
        EXPECT_NEAR(glm::dot(d, right), t * w / h, 1e-4f);
    }
}

TEST_F(CameraTest, MatricesProjectTheCornerRayToTheCornerOfClipSpace) {
    const Ray corner = cam->ScreenPointToRay(glm::vec3(Screen::width(), Screen::height(), 0));
    const glm::vec4 clip =
        cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(corner.GetPoint(25.0f), 1.0f);
    EXPECT_NEAR(clip.x / clip.w, 1.0f, 1e-4f);
    EXPECT_NEAR(clip.y / clip.w, 1.0f, 1e-4f);
    // A point mirrored through the camera divides to the same x and y, because the signs cancel;
    // only the sign of w tells them apart.
    EXPECT_GT(clip.w, 0.0f) << "in front of the camera";
    // The near plane maps to depth -1.
    const glm::vec4 nearClip =
        cam->projectionMatrix() * cam->viewMatrix() * glm::vec4(corner.origin, 1.0f);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-3f);
}

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInBothProjections) {
    Screen::SetResolution(540, 960);
    // The z value carries the depth, without which a screen point would stand for a whole ray. The
    // points include the centre and two opposite corners.
    const glm::vec3 screenPoints[] = {{270, 480, 10}, {0, 0, 3}, {540, 960, 50}, {100, 800, 0.5f}};
    for (bool ortho : {false, true}) {
        cam->SetOrthographic(ortho);
        for (const glm::vec3& s : screenPoints) {
            const glm::vec3 world = cam->ScreenToWorldPoint(s);
            ExpectNear(cam->WorldToScreenPoint(world), s, 2e-3f);
            // The world point lies on the ray through the same screen point.
            const Ray r = cam->ScreenPointToRay(s);
            const glm::vec3 off = world - r.origin;
            // With a unit direction, the length of the cross product is the distance from the
            // point to the ray's line. Measuring from r.origin matters in the orthographic pass,
            // where rays do not share one starting point.
            EXPECT_NEAR(glm::length(glm::cross(off, r.direction)), 0.0f, 1e-3f) << ortho;
        }
    }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
    Screen::SetResolution(1536, 2048);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    // Column 0, x of a perspective matrix is 1 / (aspect * tan(fov / 2)). The 30 degrees are half
    // of a 60 degree view, which this test never sets, so it also pins the default; the value is
    // about 2.309.
    EXPECT_FLOAT_EQ(glm::vec4(cam->projectionMatrix()[0]).x,
                    1.0f / (0.75f * std::tan(glm::radians(30.0f))));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraInSceneOrder) {
    GameObject* second = GameObject::Create("Second");
    second->SetTag("MainCamera");
    Camera* secondCam = second->AddComponent<Camera>();
    GameObject* untagged = GameObject::Create("Untagged");
    untagged->AddComponent<Camera>();

    EXPECT_EQ(Camera::main(), cam);
    cam->SetEnabled(false);
    EXPECT_EQ(Camera::main(), secondCam);
    cam->SetEnabled(true);
    EXPECT_EQ(Camera::main(), cam) << "scene order, not the order of enabling";
    cam->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), secondCam);
    Destroy(second);
    // Lets a frame pass so that the destroyed camera is gone before the lookups.
    rt.RunFrame(1.0 / 60);
    // The first camera's object is still inactive and the remaining camera has no tag, so there is
    // no main one.
    EXPECT_EQ(Camera::main(), nullptr);
    // The untagged camera is the one counted: the list needs no tag but leaves out the inactive
    // camera.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
