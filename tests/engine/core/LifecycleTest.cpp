// The order of lifecycle callbacks: creation steps before start steps, start before the first
// per-frame step, and enable/disable in pairs as objects and their parents are switched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;
std::string g_nextLabel;  // objects made in code wake inside AddComponent: label them first

class Recorder : public Behaviour {
public:
    std::string label = g_nextLabel;
    void Awake() override { g_calls.push_back(label + ".Awake"); }
    void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
    void Start() override { g_calls.push_back(label + ".Start"); }
    void Update() override { g_calls.push_back(label + ".Update"); }
    void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
};

Recorder* MakeRecorder(const std::string& label, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(label);
    if (parent) go->transform()->SetParent(parent->transform());
    g_nextLabel = label;
    return go->AddComponent<Recorder>();
}

std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(g_calls);
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Runtime rt;
};

// A scene built in a construction batch, as scene loading and Instantiate do.
TEST_F(LifecycleTest, BatchWakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
    rt.scene().BeginConstruction();
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Labels must be set before waking: the batch defers Awake until EndConstruction.
    a->AddComponent<Recorder>()->label = "A";
    b->AddComponent<Recorder>()->label = "B";
    EXPECT_TRUE(Take().empty()) << "nothing wakes inside a construction batch";
    rt.scene().EndConstruction();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update"}));
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"A.Update", "B.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndPairsEnableWithDisable) {
    Recorder* parent = MakeRecorder("P");
    Recorder* child = MakeRecorder("C", parent->gameObject());
    rt.RunFrame(1.0 / 60);
    Take();

    parent->gameObject()->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    EXPECT_TRUE(child->gameObject()->activeSelf());

    // Switching the child while its parent is off changes nothing visible.
    child->gameObject()->SetActive(false);
    child->gameObject()->SetActive(true);
    EXPECT_TRUE(Take().empty());

    parent->gameObject()->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));

    // An object created inactive under an inactive parent wakes only when it becomes active.
    parent->gameObject()->SetActive(false);
    Take();
    GameObject* late = GameObject::Create("L");
    late->SetActive(false);
    g_nextLabel = "L";
    late->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty()) << "an inactive object does not wake";
    late->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"L.Awake", "L.OnEnable"}));
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"L.Start", "L.Update"}));
}

// A Start that makes more behaviours than the scene had capacity for (its lists grow while the
// starts are being walked): every new one starts once, in the same frame, after the maker.
TEST_F(LifecycleTest, BehavioursMadeInStartBeyondTheScenesCapacityStartInTheSameFrame) {
    struct Counter : Behaviour {
        int* starts = nullptr;
        void Start() override { ++*starts; }
    };
    struct Maker : Behaviour {
        int* starts = nullptr;
        void Start() override {
            for (int i = 0; i < 1500; ++i)
                GameObject::Create("Made")->AddComponent<Counter>()->starts = starts;
        }
    };
    int starts = 0;
    for (int i = 0; i < 2; ++i)
        GameObject::Create("Maker")->AddComponent<Maker>()->starts = &starts;
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(starts, 3000);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(starts, 3000) << "each starts once";
}

TEST_F(LifecycleTest, DisabledBehaviourStartsWhenFirstEnabledAndSkipsUpdate) {
    Recorder* r = MakeRecorder("R");
    r->SetEnabled(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"R.OnEnable", "R.Start", "R.Update"}));
}

// A behaviour that stops its per-frame calls stays enabled and keeps its other callbacks; the
// calls stay stopped across a disable and an enable until it resumes them.
TEST_F(LifecycleTest, StoppedPerFrameCallsSkipTheWalksUntilResumed) {
    Recorder* early = MakeRecorder("Early");
    Recorder* running = MakeRecorder("Running");
    early->SetPerFrameCalls(GameObject::kUpdate, false);  // before its Start
    rt.RunFrame(1.0 / 60);
    Take();
    running->SetPerFrameCalls(GameObject::kUpdate, false);
    running->SetPerFrameCalls(GameObject::kLateUpdate, false);  // one it does not override
    rt.RunFrame(1.0 / 60);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(running->enabled());
    EXPECT_EQ(running->perFrameCalls(), 0u);

    running->SetEnabled(false);
    running->SetEnabled(true);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Running.OnDisable", "Running.OnEnable"}));

    early->SetPerFrameCalls(GameObject::kUpdate, true);
    running->SetEnabled(false);
    running->SetPerFrameCalls(GameObject::kUpdate, true);  // takes effect when enabled
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Running.OnDisable", "Early.Update"}));
    running->SetEnabled(true);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"Running.OnEnable", "Early.Update", "Running.Update"}));
}

// Switches made by one behaviour's Update act on the same walk where the switched
// behaviour's turn is still ahead, and from the next frame where it has passed.
class Switcher : public Recorder {
public:
    std::function<void()> onUpdate;
    void Update() override {
        Recorder::Update();
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
};

TEST_F(LifecycleTest, SwitchesDuringTheUpdateWalkTakeEffectWhereTheirTurnIsAhead) {
    Recorder* before = MakeRecorder("Before");
    g_nextLabel = "S";
    auto* switcher = GameObject::Create("S")->AddComponent<Switcher>();
    Recorder* on = MakeRecorder("On");
    Recorder* off = MakeRecorder("Off");
    Recorder* back = MakeRecorder("Back");
    Recorder* pooled = MakeRecorder("Pooled");
    rt.RunFrame(1.0 / 60);  // all started
    before->SetEnabled(false);
    on->SetEnabled(false);
    pooled->gameObject()->SetActive(false);
    Take();

    switcher->onUpdate = [&] {
        before->SetEnabled(true);  // its turn has passed: next frame
        on->SetEnabled(true);
        off->SetEnabled(false);
        back->SetEnabled(false);
        back->SetEnabled(true);
        pooled->gameObject()->SetActive(true);
        g_nextLabel = "New";
        GameObject::Create("New")->AddComponent<Recorder>();  // starts next frame
    };
    rt.RunFrame(1.0 / 60);
    const std::vector<std::string> enables = {"Before.OnEnable", "On.OnEnable",   "Off.OnDisable",
                                              "Back.OnDisable",  "Back.OnEnable", "Pooled.OnEnable",
                                              "New.Awake",       "New.OnEnable"};
    std::vector<std::string> expected = {"S.Update"};
    expected.insert(expected.end(), enables.begin(), enables.end());
    expected.insert(expected.end(), {"On.Update", "Back.Update", "Pooled.Update"});
    EXPECT_EQ(Take(), expected);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"New.Start", "Before.Update", "S.Update", "On.Update",
                                        "Back.Update", "Pooled.Update", "New.Update"}));
}

TEST_F(LifecycleTest, DestroyHappensAtEndOfFrameWithDisableThenDestroyAndNullsRefs) {
    Recorder* parent = MakeRecorder("P");
    Recorder* child = MakeRecorder("C", parent->gameObject());
    Ref<GameObject> parentRef = parent->gameObject();
    Ref<Recorder> childRef = child;
    rt.RunFrame(1.0 / 60);
    Take();

    Destroy(parent->gameObject());
    EXPECT_TRUE(parentRef) << "destruction waits for the end of the frame";
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(Take(), (std::vector<std::string>{"P.Update", "C.Update", "P.OnDisable",
                                                "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

}  // namespace
