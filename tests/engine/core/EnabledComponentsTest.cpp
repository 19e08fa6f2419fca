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

}  // namespace
