// EnabledComponents: one list per kind of the enabled components, owned by the Runtime, in
// scene order whatever the order of enabling, and safe to change while it is walked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"

using namespace engine;

namespace {

// A kind of the test's own, listed the way engine components list themselves.
struct Beacon : Behaviour {
    void OnEnable() override { EnabledComponents::Join(this); }
    void OnDisable() override { EnabledComponents::Leave(this); }
    ~Beacon() override { EnabledComponents::Leave(this); }
};

Beacon* MakeBeacon(const char* name) {
    return GameObject::Create(name)->AddComponent<Beacon>();
}

// The beacons of `all` that are active and enabled, in their order: what the list must hold.
std::vector<Beacon*> EnabledInOrder(const std::vector<Beacon*>& all) {
    std::vector<Beacon*> on;
    for (Beacon* b : all)
        if (b->isActiveAndEnabled()) on.push_back(b);
    return on;
}

// The beacons a walk of the list meets, in its order.
std::vector<Beacon*> Walked() {
    std::vector<Beacon*> seen;
    EnabledComponents::List<Beacon>().Walk([&](Beacon& x) { seen.push_back(&x); });
    return seen;
}

TEST(EnabledComponentsTest, SceneOrderWhateverTheOrderOfEnabling) {
    Runtime rt;
    Beacon* a = MakeBeacon("A");
    Beacon* b = MakeBeacon("B");
    Beacon* c = MakeBeacon("C");
    a->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), (std::vector<Beacon*>{c}));
    b->gameObject()->SetActive(true);
    a->SetEnabled(true);
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), (std::vector<Beacon*>{a, b, c}));
    EXPECT_EQ(EnabledComponents::First<Beacon>(), a);

    Destroy(b->gameObject());
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), (std::vector<Beacon*>{a, c}));
}

TEST(EnabledComponentsTest, TheSunIsTheFirstLightInSceneOrder) {
    Runtime rt;
    Light* first = GameObject::Create("Sun")->AddComponent<Light>();
    Light* second = GameObject::Create("Lamp")->AddComponent<Light>();
    first->SetEnabled(false);
    EXPECT_EQ(Light::main(), second);
    first->SetEnabled(true);  // enabled last, still first in the scene
    EXPECT_EQ(Light::main(), first);
    EXPECT_EQ(Light::enabledLights(), (std::vector<Light*>{first, second}));
}

TEST(EnabledComponentsTest, EachRuntimeStartsWithNone) {
    {
        Runtime first;
        GameObject::Create("Cube")->AddComponent<MeshRenderer>();
        EXPECT_EQ(MeshRenderer::enabledRenderers().size(), 1u);
        Runtime nested;  // a second run in the same process (tests, tools)
        EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
        EXPECT_EQ(Light::main(), nullptr);
    }
    Runtime after;
    EXPECT_TRUE(MeshRenderer::enabledRenderers().empty()) << "the old run's renderers are gone";
}

TEST(EnabledComponentsTest, ChangesDuringAWalkTakeEffectSafely) {
    Runtime rt;
    Beacon* a = MakeBeacon("A");
    Beacon* b = MakeBeacon("B");
    Beacon* c = MakeBeacon("C");
    c->SetEnabled(false);
    std::vector<Beacon*> walked;
    EnabledComponents::List<Beacon>().Walk([&](Beacon& x) {
        walked.push_back(&x);
        if (&x == a) {
            b->SetEnabled(false);  // later in the walk: skipped
            c->SetEnabled(true);   // joins after the walk
        }
    });
    EXPECT_EQ(walked, (std::vector<Beacon*>{a}));
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), (std::vector<Beacon*>{a, c}));
}

TEST(EnabledComponentsTest, PooledComponentsSwitchedOffAndOnKeepSceneOrder) {
    // Pooled objects leave their place empty and take it again: whatever the pattern of
    // switching, with walks between, the list is always the enabled ones in scene order.
    Runtime rt;
    std::vector<Beacon*> all;
    for (int i = 0; i < 20; ++i) all.push_back(MakeBeacon("Pooled"));
    auto expected = [&] { return EnabledInOrder(all); };
    // As a pool hands out and takes back: each step one goes off (by its object or by
    // itself) and the one that went off three steps before comes back, in another order.
    auto pick = [&](int step) { return all[std::size_t((step * 7 + step / 20) % 20)]; };
    auto switchTo = [](Beacon* b, bool on, int step) {
        if (step % 2 == 0)
            b->gameObject()->SetActive(on);
        else
            b->SetEnabled(on);
    };
    for (int step = 0; step < 300; ++step) {
        switchTo(pick(step), false, step);
        if (step >= 3) switchTo(pick(step - 3), true, step - 3);
        if (step % 11 == 0) {
            ASSERT_EQ(Walked(), expected()) << "walk at step " << step;
        }
        ASSERT_EQ(EnabledComponents::List<Beacon>().count(), expected().size()) << step;
        // Reading the list closes its holes: read only now and then, so that most switches
        // meet the holes earlier ones left.
        if (step % 9 == 8) {
            ASSERT_EQ(EnabledComponents::Of<Beacon>(), expected()) << step;
        }
    }
    Destroy(all[3]->gameObject());
    Destroy(all[4]->gameObject());
    rt.RunFrame(1.0 / 60);
    all.erase(all.begin() + 3, all.begin() + 5);
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), expected());
}

TEST(EnabledComponentsTest, FirstComeComponentsTakeOtherHolesInSceneOrder) {
    // A component with no place of its own in the list (its place closed by a read) joins
    // where other components left places, before and after its own: the order holds.
    Runtime rt;
    std::vector<Beacon*> all;
    for (int i = 0; i < 12; ++i) all.push_back(MakeBeacon("Pooled"));
    auto expected = [&] { return EnabledInOrder(all); };
    for (int i : {2, 5, 6, 9}) all[std::size_t(i)]->SetEnabled(false);
    ASSERT_EQ(EnabledComponents::Of<Beacon>(), expected());  // closes their places
    all[0]->SetEnabled(false);                               // a place before 2, 5 and 6
    all[11]->SetEnabled(false);                              // and one after 9
    for (int i : {5, 9, 2, 6}) {
        all[std::size_t(i)]->SetEnabled(true);
        ASSERT_EQ(Walked(), expected()) << "after " << i << " came";
    }
    all[3]->gameObject()->SetActive(false);
    all[0]->SetEnabled(true);  // its place was taken: it takes 3's
    EXPECT_EQ(Walked(), expected());
    EXPECT_EQ(EnabledComponents::List<Beacon>().count(), expected().size());
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), expected());
}

TEST(EnabledComponentsTest, PoolsHandingOutForTheFirstTimeKeepSceneOrder) {
    // Two pools' objects join for the first time, each pool in its own order, in turns, into
    // a long list without holes near them (they open runs of holes and take them); then some
    // leave and come back in another order. The list always holds the enabled ones in order.
    Runtime rt;
    std::vector<Beacon*> all;
    for (int i = 0; i < 600; ++i) all.push_back(MakeBeacon("Pooled"));
    auto expected = [&] { return EnabledInOrder(all); };
    for (int i = 100; i < 500; ++i) all[std::size_t(i)]->SetEnabled(false);
    ASSERT_EQ(EnabledComponents::Of<Beacon>(), expected());  // closes their places
    for (int k = 0; k < 200; ++k) {
        all[std::size_t(100 + k)]->SetEnabled(true);
        all[std::size_t(300 + k)]->SetEnabled(true);
        if (k % 23 == 0) {
            ASSERT_EQ(Walked(), expected()) << "after " << k << " of each pool came";
        }
    }
    EXPECT_EQ(Walked(), expected());
    for (int i = 0; i < 600; i += 7) all[std::size_t(i)]->SetEnabled(false);
    for (int i = 595; i >= 0; i -= 7 * 3) all[std::size_t(i)]->SetEnabled(true);
    EXPECT_EQ(Walked(), expected());
    EXPECT_EQ(EnabledComponents::List<Beacon>().count(), expected().size());
    EXPECT_EQ(EnabledComponents::Of<Beacon>(), expected());
}

}  // namespace
