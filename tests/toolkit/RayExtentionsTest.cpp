// Ray helpers: pointer, view and to-target casts with their tag, object and mask filters, the
// log lines of the pointer hit point, and the pointer ray met with world and camera planes.
// The passed-in ray never matters: every case passes a ray pointing nowhere useful.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VecExpect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/view/Camera.h"
#include "engine/view/Screen.h"
#include "game/Toolkit/Extentions/Rays/RayExtentions.h"

using engine::BoxCollider;
using engine::Camera;
using engine::GameObject;
using engine::Transform;
using Orvel::Extentions::Rays::RayExtentions;
using toolkit_test::Near;

namespace {

// Casts rays through a small scene of unit boxes and compares hit points, found components and log
// lines with values worked out by hand. Each test places a camera and boxes, moves the pointer,
// which also runs one frame, and then calls the helpers. The pointer helpers start from the
// pointer's screen position, the view helpers from the camera's forward axis, and the to-object
// helpers run from the camera toward a target. A helper that finds nothing answers with a zero
// vector, a null pointer, an empty list or a HitInfo whose isHit is false. Many checks therefore
// pair a miss with a hit in the same scene.
class Marker : public engine::Behaviour {};

// Holds the engine runtime and collects log lines. gtest builds a new fixture for each test, so
// neither objects nor lines carry over from one test to the next.
class RayExtentionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must not outlive it. The previous sink is kept and
        // put back in TearDown, before the fixture's members are destroyed.
        previousSink = engine::Log::SetSink(
            [this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override { engine::Log::SetSink(previousSink); }

    // The main camera at `position` with Euler angles `euler`.
    Camera* MakeCamera(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0)) {
        // Most calls in these tests name no camera, so the helpers have to find this one
        // themselves; the tag marks it as the main camera.
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
    // A unit box centred at `position`.
    GameObject* MakeBox(const std::string& name, const glm::vec3& position,
                        const std::string& tag = "Untagged", bool marked = true) {
        // The box reaches 0.5 to each side of its centre, so one at z = 10 shows its near face to
        // the origin at 9.5. Passing false for marked leaves the Marker out, giving an object that
        // a ray hits but a Marker lookup must pass over.
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>();
        if (marked) go->AddComponent<Marker>();
        return go;
    }
    // Moves the pointer to a screen position counted from the bottom-left corner. The frame after
    // the injection lets the input system take the move in before a test casts; call this after
    // placing the camera and boxes, as the tests do.
    void PointAt(float x, float y) {
        engine::Input::system().InjectPointer(engine::PointerAction::Move, x, y);
        rt.RunFrame(1.0 / 60);
    }
    glm::vec2 Centre() const {
        return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    }
    // Looks for a whole line among all those kept since the start or the last clear, so an earlier
    // call can satisfy it. Clear the lines first where that matters.
    bool Logged(const std::string& line) const {
        for (const auto& l : lines)
            if (l == line) return true;
        return false;
    }

    engine::Runtime rt;
    engine::Log::Sink previousSink;
    std::vector<std::string> lines;
    // Passed wherever a helper asks for a ray. It points straight down from (500, 500, 500), so a
    // helper that used it would meet the plane y = 0 at (500, 0, 500), far from any expected
    // value.
    const engine::Ray ignored{glm::vec3(500, 500, 500), glm::vec3(0, -1, 0)};
};

TEST_F(RayExtentionsTest, PointerRayMeetsWorldPlanesWhereverThePointerIs) {
    MakeCamera({0, 10, -10}, {45, 0, 0});  // looking down at the origin
    Transform* hero = GameObject::Create("Hero")->transform();
    hero->SetPosition({3, 2, 7});

    PointAt(Centre().x, Centre().y);
    // The centre ray starts at height 10 and drops one unit for each unit forward, so it reaches y
    // = 0 at z = -10 + 10 = 0.
    EXPECT_TRUE(Near(RayExtentions::GetWorldPositionOnPlaneY(ignored, 0), {0, 0, 0}, 1e-3f));
    // The transform form takes just the hero's height: the ray falls 8 units to y = 2 and so
    // stands at z = -10 + 8 = -2. The hero's own x and z play no part.
    EXPECT_TRUE(Near(RayExtentions::GetWorldPositionOnPlaneY(ignored, hero), {0, 2, -2}, 1e-3f));

    // Away from the centre, only the coordinate fixed by the plane is easy to predict, so only
    // that one is checked. The X checks need these positions: the centre ray has no sideways part
    // and would run parallel to x = 4.
    for (glm::vec2 p : {glm::vec2(100, 300), glm::vec2(1000, 1800), glm::vec2(0, 0)}) {
        PointAt(p.x, p.y);
        EXPECT_NEAR(RayExtentions::GetWorldPositionOnPlaneY(ignored, hero).y, 2.0f, 1e-4f)
            << p.x << ", " << p.y;
        EXPECT_NEAR(RayExtentions::GetWorldPositionOnPlaneX(ignored, 4).x, 4.0f, 1e-4f);
        EXPECT_NEAR(RayExtentions::GetWorldPositionOnPlaneX(ignored, hero).x, 3.0f, 1e-4f);
        EXPECT_NEAR(RayExtentions::GetWorldPositionOnPlaneZ(ignored, 5).z, 5.0f, 1e-4f);
        EXPECT_NEAR(RayExtentions::GetWorldPositionOnPlaneZ(ignored, hero).z, 7.0f, 1e-4f);
    }

    // A plane behind the camera gives the point on the ray's line behind it.
    PointAt(Centre().x, Centre().y);
    // One unit back along the line is one unit up, so height 20 lies 10 units behind the camera,
    // at z = -20. Callers can thus get a point the camera does not see.
    EXPECT_TRUE(Near(RayExtentions::GetWorldPositionOnPlaneY(ignored, 20), {0, 20, -20}, 1e-3f));
}

TEST_F(RayExtentionsTest, LocalPlanesUseTheCamerasAxes) {
    Camera* cam = MakeCamera({1, 10, -10}, {45, 30, 0});
    Transform* t = GameObject::Create("T")->transform();
    t->SetPosition({4, -3, 6});
    PointAt(300, 700);
    const Transform* c = cam->transform();
    // Each plane has a camera axis as its normal and passes through the camera's position with one
    // world coordinate taken from the target.
    struct Case {
        glm::vec3 result, normal, point;
    };
    // For the X form the plane goes through (4, 10, -10): x from the target, y and z from the
    // camera. A zero dot product proves that the result lies in that plane, whatever the place
    // along the ray.
    for (const Case& k :
         {Case{RayExtentions::GetWorlPositionOnXLocal(ignored, t), c->right(), {4, 10, -10}},
          Case{RayExtentions::GetWorlPositionOnYLocal(ignored, t), c->up(), {1, -3, -10}},
          Case{RayExtentions::GetWorlPositionOnZLocal(ignored, t), c->forward(), {1, 10, 6}}})
        EXPECT_NEAR(glm::dot(k.result - k.point, k.normal), 0.0f, 1e-3f);
}

TEST_F(RayExtentionsTest, ParallelRayGivesItsOriginAndNoCameraGivesZero) {
    MakeCamera({0, 1, 0});  // looking along +Z: parallel to every horizontal plane
    PointAt(Centre().x, Centre().y);
    // The ray never changes height, so no crossing with y = 5 exists. The answer is the start of
    // the ray, 0.3 in front of the camera, and not zero as in the case without a camera.
    glm::vec3 p = RayExtentions::GetWorldPositionOnPlaneY(ignored, 5);
    EXPECT_NEAR(p.y, 1.0f, 1e-4f) << "the ray's origin, on the camera's near plane";
    EXPECT_NEAR(p.z, 0.3f, 1e-3f);

    // Being local, this second runtime is destroyed at the end of the test body, before the
    // fixture's own. The camera made above belongs to the first scene and is not found from here
    // on.
    engine::Runtime other;  // a fresh scene without cameras
    EXPECT_EQ(RayExtentions::GetWorldPositionOnPlaneY(ignored, 5), glm::vec3(0));
    // With no camera the null target is harmless as well, and the result is still zero.
    EXPECT_EQ(RayExtentions::GetWorlPositionOnZLocal(ignored, nullptr), glm::vec3(0));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, ""));
    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(ignored, ""), nullptr);
    EXPECT_TRUE(Logged("ITS NULL"));
    EXPECT_TRUE(RayExtentions::GetObjectsWithMouseRay<Marker>(ignored, "").empty());
    EXPECT_FALSE(RayExtentions::GetRayHitInfo(ignored).isHit);
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(ignored, "Enemy"), glm::vec3(0));
}

TEST_F(RayExtentionsTest, PointerHitPointMustMatchTheTagAndLogsWhatItFound) {
    MakeCamera({0, 0, 0});
    MakeBox("Crate", {0, 0, 10}, "Enemy");
    PointAt(Centre().x, Centre().y);

    // The hit lies on the near face, 10 - 0.5 = 9.5, not at the crate's centre.
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPointOfMouse(ignored, "Enemy"), {0, 0, 9.5f}, 1e-3f));
    // The line names the object and gives the point with one decimal for each coordinate; this
    // test fixes the exact text, spaces included.
    EXPECT_TRUE(Logged("HIT FOUND :Crate ====> (0.0, 0.0, 9.5)"))
        << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(ignored, "Player"), glm::vec3(0));
    EXPECT_TRUE(Logged("Tag Not Matched"));
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(ignored, ""), glm::vec3(0))
        << "an empty tag must match too";

    PointAt(0, 0);  // the bottom-left corner looks past the crate
    // A zero vector alone cannot tell a wrong tag from an empty cast; the log line does. Clearing
    // first ensures that the line found below comes from this miss.
    lines.clear();
    EXPECT_EQ(RayExtentions::GetRayHitPointOfMouse(ignored, "Enemy"), glm::vec3(0));
    EXPECT_TRUE(Logged("No Hit Collision 2"));
}

TEST_F(RayExtentionsTest, PointerOverObjectAndViewHitPointFilterByTagAndObject) {
    Camera* cam = MakeCamera({0, 0, 0});
    GameObject* crate = MakeBox("Crate", {0, 0, 10}, "Enemy");
    // It spans x from 4.5 to 5.5, off the centre ray, so it serves as an object that exists but is
    // not hit.
    GameObject* other = MakeBox("Other", {5, 0, 10});
    PointAt(Centre().x, Centre().y);

    EXPECT_TRUE(RayExtentions::IsMouseOverObject(ignored, ""));
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(ignored, "Enemy"));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, "Player"));
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(ignored, crate));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, other));
    // Tag, object and camera can be combined, and the filters add up: the hit must carry the tag
    // and also be the given object. The right tag with the wrong object fails two lines below.
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(ignored, "Enemy", crate, cam));
    EXPECT_TRUE(RayExtentions::IsMouseOverObject(ignored, "", cam));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, "Enemy", other));
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, other, cam));

    // The view ray ignores the pointer: it runs along the camera's forward axis.
    PointAt(0, 0);
    // This miss shows that the pointer really left the crate, so the view hits that follow cannot
    // come from a pointer ray.
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, ""));
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPoint(ignored, ""), {0, 0, 9.5f}, 1e-3f));
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPoint(ignored, "Enemy", crate), {0, 0, 9.5f}, 1e-3f));
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPoint(ignored, crate, cam), {0, 0, 9.5f}, 1e-3f));
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPoint(ignored, "Enemy", cam), {0, 0, 9.5f}, 1e-3f));
    EXPECT_EQ(RayExtentions::GetRayHitPoint(ignored, "Enemy", other), glm::vec3(0))
        << "go is not the hit object";
    EXPECT_EQ(RayExtentions::GetRayHitPoint(ignored, other), glm::vec3(0));
    EXPECT_EQ(RayExtentions::GetRayHitPoint(ignored, "Player"), glm::vec3(0));
}

TEST_F(RayExtentionsTest, PointerOverObjectCastsOnly100Units) {
    MakeCamera({0, 0, 0});
    MakeBox("Far", {0, 0, 150});
    PointAt(Centre().x, Centre().y);
    EXPECT_FALSE(RayExtentions::IsMouseOverObject(ignored, ""));
    // The near face is at 149.5, beyond a cast of 100 but within one of 1000. The two limits
    // differ between helpers, so an object may be reported by one and missed by another.
    EXPECT_TRUE(RayExtentions::GetRayHitInfo(ignored).isHit) << "the info lookup casts 1000";
    // The box has both the tag asked for and a Marker, so distance alone explains the empty list.
    EXPECT_TRUE(RayExtentions::GetObjectsWithMouseRay<Marker>(ignored, "Untagged").empty());
}

TEST_F(RayExtentionsTest, ObjectLookupsReturnComponentsOfTaggedHitsWithinTheMask) {
    MakeCamera({0, 0, 0});
    GameObject* nearBox = MakeBox("Near", {0, 0, 10}, "Enemy");
    GameObject* plain = MakeBox("Plain", {0, 0, 20}, "Enemy", false);
    GameObject* wrongTag = MakeBox("Wrong", {0, 0, 30}, "Player");
    GameObject* farBox = MakeBox("Far", {0, 0, 40}, "Enemy");
    // Puts the farthest box on a layer of its own, so a mask can pick it out from behind the other
    // three.
    farBox->SetLayer(6);
    PointAt(Centre().x, Centre().y);

    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(ignored, "Enemy"),
              nearBox->GetComponent<Marker>());
    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<BoxCollider>(ignored, "Enemy"),
              nearBox->GetComponent<BoxCollider>());
    // The tag is compared after the cast and does not filter it: the nearest box is an Enemy, so
    // the Player box at z = 30 is never considered.
    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(ignored, "Player"), nullptr)
        << "only the nearest hit counts";
    // The mask does act during the cast. With layer 6 alone, the three nearer boxes no longer
    // block, and Far becomes the first hit.
    EXPECT_EQ(
        RayExtentions::GetObjectWithMouseRay<Marker>(ignored, "Enemy", engine::LayerMask::Of(6)),
        farBox->GetComponent<Marker>());

    // The plural form takes every box along the ray, drops those with another tag or without the
    // component, and keeps the rest in order of distance. Here 4 hits leave Near and Far.
    std::vector<Marker*> all = RayExtentions::GetObjectsWithMouseRay<Marker>(ignored, "Enemy");
    ASSERT_EQ(all.size(), 2u) << "Plain has no Marker and Wrong has the wrong tag";
    EXPECT_EQ(all[0], nearBox->GetComponent<Marker>());
    EXPECT_EQ(all[1], farBox->GetComponent<Marker>());
    // Asking for the collider brings Plain back in, which makes three Enemy boxes.
    EXPECT_EQ(RayExtentions::GetObjectsWithMouseRay<BoxCollider>(ignored, "Enemy").size(), 3u);
    // Nearer boxes with another tag do not block the plural form, unlike the single lookup above.
    EXPECT_EQ(RayExtentions::GetObjectsWithMouseRay<Marker>(ignored, "Player")[0],
              wrongTag->GetComponent<Marker>());
    // Far is on layer 6 and drops out, and Plain still has no Marker, so Near remains.
    EXPECT_EQ(
        RayExtentions::GetObjectsWithMouseRay<Marker>(ignored, "Enemy", engine::LayerMask::Of(0))
            .size(),
        1u);
    (void)plain;
}

TEST_F(RayExtentionsTest, DefaultMaskSkipsIgnoreRaycast) {
    MakeCamera({0, 0, 0});
    GameObject* hidden = MakeBox("Hidden", {0, 0, 10}, "Enemy");
    // Layer 2 is left out of the default mask, so the box neither gets hit nor blocks the one
    // behind it.
    hidden->SetLayer(2);
    GameObject* behind = MakeBox("Behind", {0, 0, 20}, "Enemy");
    PointAt(Centre().x, Centre().y);

    EXPECT_EQ(RayExtentions::GetObjectWithMouseRay<Marker>(ignored, "Enemy"),
              behind->GetComponent<Marker>());
    // An explicit mask replaces the default instead of adding to it, so naming all layers makes
    // the nearer box visible again.
    EXPECT_EQ(
        RayExtentions::GetObjectWithMouseRay<Marker>(ignored, "Enemy", engine::Physics::AllLayers),
        hidden->GetComponent<Marker>());
    RayExtentions::HitInfo info = RayExtentions::GetRayHitInfo(ignored, "Enemy");
    EXPECT_TRUE(info.isHit);
    EXPECT_EQ(info.go.Get(), behind);
    EXPECT_EQ(RayExtentions::GetRayHitInfo(ignored, "", engine::LayerMask::Of(2)).go.Get(), hidden);
}

TEST_F(RayExtentionsTest, RaysToATargetReportTheFirstObjectOnTheWay) {
    MakeCamera({0, 0, 0});
    GameObject* wall =
        MakeBox("Wall", {0, 5, 5.2f}, "Wall");  // the ray enters its near face at z 4.7
    GameObject* target = MakeBox("Target", {0, 10, 10}, "Enemy");
    MakeBox("Beyond", {0, 20, 20}, "Enemy");

    // The ray climbs one unit for each unit forward. It enters the wall at z = 5.2 - 0.5 = 4.7,
    // where its height is also 4.7 and so within the wall's 4.5 to 5.5.
    RayExtentions::HitInfo info = RayExtentions::GetRayInfoToObject(ignored, target->transform());
    EXPECT_TRUE(info.isHit);
    EXPECT_EQ(info.go.Get(), wall) << "whatever its tag";
    EXPECT_NEAR(info.hitPoint.z, 4.7f, 1e-3f);

    // The target has the right tag, but the wall is hit first and does not, so the answer is a
    // miss. A tag does not let the ray see through other objects.
    EXPECT_FALSE(RayExtentions::GetRayInfoToObject(ignored, "Enemy", target->transform()).isHit);
    EXPECT_EQ(RayExtentions::GetRayHitPointToObject(ignored, "Enemy", target->transform()),
              glm::vec3(0));
    EXPECT_TRUE(Near(RayExtentions::GetRayHitPointToObject(ignored, "Wall", target->transform()),
                     {0, 4.7f, 4.7f}, 1e-3f));
    EXPECT_EQ(
        RayExtentions::GetObjectWithRayToObject<Marker>(ignored, "Enemy", target->transform()),
        nullptr);
    EXPECT_EQ(RayExtentions::GetObjectWithRayToObject<Marker>(ignored, "Wall", target->transform()),
              wall->GetComponent<Marker>());

    wall->SetLayer(2);  // out of the default mask
    EXPECT_EQ(
        RayExtentions::GetObjectWithRayToObject<Marker>(ignored, "Enemy", target->transform()),
        target->GetComponent<Marker>());
    // The target sets the direction of the ray, not its length: the Beyond box at (0, 20, 20) lies
    // on the same line and is listed second.
    std::vector<Marker*> along =
        RayExtentions::GetObjectsWithRayToObject<Marker>(ignored, "Enemy", target->transform());
    ASSERT_EQ(along.size(), 2u) << "the cast goes on beyond the target";
    EXPECT_EQ(along[0], target->GetComponent<Marker>());
    EXPECT_EQ(RayExtentions::GetObjectsWithRayToObject<Marker>(ignored, "Wall", target->transform(),
                                                               engine::LayerMask::Of(2))
                  .size(),
              1u);
    EXPECT_TRUE(
        RayExtentions::GetRayInfoToObject(ignored, target->transform(), engine::LayerMask::Of(2))
            .isHit);

    // The ray does hit the target here, but the tag does not match. A rejected hit must leave no
    // trace: the point and the object are reset too, so nobody can read them by mistake.
    RayExtentions::HitInfo miss =
        RayExtentions::GetRayInfoToObject(ignored, "Nothing", target->transform());
    EXPECT_FALSE(miss.isHit);
    EXPECT_EQ(miss.hitPoint, glm::vec3(0));
    EXPECT_EQ(miss.go.Get(), nullptr);
    EXPECT_FALSE(RayExtentions::GetRayInfoToObject(ignored, nullptr).isHit)
        << "a missing target casts nothing";
}

}  // namespace
