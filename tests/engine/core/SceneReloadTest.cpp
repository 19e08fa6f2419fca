// Scene loading at the end of the frame: objects not kept are disabled and destroyed, kept
// ones survive, references to the rest read as null, the new scene wakes and starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string> g_calls;

class Tracker : public Behaviour {
public:
    void Awake() override { g_calls.push_back(gameObject()->name + ".Awake"); }
    void Start() override { g_calls.push_back(gameObject()->name + ".Start"); }
    void OnDisable() override { g_calls.push_back(gameObject()->name + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(gameObject()->name + ".OnDestroy"); }
};

// Scenes made in code: "Level" holds one object named after the load count.
class CodeScenes : public SceneSource {
public:
    int loads = 0;
    int SceneCount() const override { return 2; }
    std::string SceneNameAt(int i) const override { return i == 0 ? "Menu" : "Level"; }
    void Populate(const std::string& name) override {
        ++loads;
        GameObject::Create(name + std::to_string(loads))->AddComponent<Tracker>();
    }
};

TEST(SceneReloadTest, ReloadKeepsOnlyKeptObjectsAndNullsReferencesToTheRest) {
    Runtime rt;
    rt.SetSceneSource(std::make_unique<CodeScenes>());
    rt.LoadSceneNow("Level");
    GameObject* service = GameObject::Create("Service");
    GameObject* serviceChild = GameObject::Create("ServiceChild");
    serviceChild->transform()->SetParent(service->transform());
    DontDestroyOnLoad(serviceChild);  // keeps the whole root
    Ref<GameObject> level = GameObject::Find("Level1");
    ASSERT_TRUE(level);
    rt.RunFrame(1.0 / 60);
    g_calls.clear();

    SceneLoader::LoadScene("Level");
    EXPECT_TRUE(level) << "the load happens at the end of the frame";
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Level1.OnDisable", "Level1.OnDestroy",
                                                 "Level2.Awake", "Level2.Start"}));
    EXPECT_FALSE(level);
    EXPECT_NE(GameObject::Find("Service"), nullptr);
    EXPECT_NE(GameObject::Find("ServiceChild"), nullptr);
    EXPECT_EQ(SceneLoader::GetActiveScene().name(), "Level");
    EXPECT_EQ(SceneLoader::GetActiveScene().buildIndex(), 1);

    SceneLoader::LoadScene(0);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(SceneLoader::GetActiveScene().name(), "Menu");
    EXPECT_EQ(rt.scene().objectCount(), 3u);  // the kept pair and the new scene's object
}

}  // namespace
