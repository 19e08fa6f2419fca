// Scenes from files: the build list, objects inline and from templates, references between
// scene objects, and a reload that keeps only DontDestroyOnLoad objects and nulls references
// to the rest.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonSceneSource.h"
#include "engine/data/Layers.h"

using namespace engine;
using datatest::Body;
using datatest::Mob;

namespace {

// Lays out the scenes the tests below load. In Level, Camera points at Hero, which comes later in
// the list, so its references can only be resolved once the whole list has been built.
void WriteScenes(const datatest::TempAssets& assets) {
    assets.Write("scenes/build.json", R"({ "scenes": ["Menu", "Level"] })");
    assets.Write("scenes/Menu.json", R"({ "objects": [ { "name": "Title" } ] })");
    // The template's child is itself named "Body", so "/Hero/Body" leads to that child's TBody and
    // not to the one with mass 70 on the root.
    assets.Write("templates/Hero.json", R"({ "components": [ { "type": "TBody", "mass": 70 } ],
        "children": [ { "name": "Body", "components": [ { "type": "TBody" } ] } ] })");
    // The second entry gives no name and goes by its template file's, "Hero", which the "/Hero"
    // references rely on. From Point, "../../Camera" climbs to Spawner, then to the scene's top
    // level, and goes down to Camera.
    assets.Write("scenes/Level.json", R"({ "objects": [
        { "name": "Camera", "tag": "MainCamera", "position": [0, 5, -10],
          "components": [ { "type": "TMob", "target": "/Hero", "body": "/Hero/Body" } ] },
        { "template": "templates/Hero", "position": [0, 0, 3],
          "components": [ { "type": "TBody", "mass": 80 } ] },
        { "name": "Spawner", "children": [ { "name": "Point",
          "components": [ { "type": "TMob", "target": "../../Camera", "body": "/Hero" } ] } ] } ] })");
}

TEST(SceneTest, BuildListAndSceneObjects) {
    datatest::TempAssets assets;
    WriteScenes(assets);
    Runtime rt;
    auto source = std::make_unique<JsonSceneSource>();
    // The source is questioned here because std::move below leaves this pointer null.
    EXPECT_EQ(source->SceneCount(), 2);
    EXPECT_EQ(source->SceneNameAt(1), "Level");
    EXPECT_EQ(source->BuildIndexOf("Menu"), 0);
    rt.SetSceneSource(std::move(source));
    rt.LoadSceneNow("Level");
    EXPECT_EQ(rt.scene().name(), "Level");
    EXPECT_EQ(rt.scene().buildIndex(), 1);

    GameObject* camera = GameObject::FindWithTag("MainCamera");
    GameObject* hero = GameObject::Find("Hero");
    ASSERT_TRUE(camera && hero);
    // The scene's 80 is laid over the template's 70.
    EXPECT_EQ(hero->GetComponent<Body>()->mass, 80.0f);
    EXPECT_EQ(hero->transform()->position(), glm::vec3(0, 0, 3));
    auto* watcher = camera->GetComponent<Mob>();
    EXPECT_EQ(watcher->target.Get(), hero);
    EXPECT_EQ(watcher->body.Get(), GameObject::Find("Body")->GetComponent<Body>());
    EXPECT_TRUE(watcher->startCalled()) << "the scene started before the first frame";
    auto* point = GameObject::Find("Point")->GetComponent<Mob>();
    EXPECT_EQ(point->target.Get(), camera);
    EXPECT_EQ(point->body.Get(), hero->GetComponent<Body>());

    // 0 is Menu's place in the build list. The checks come after a frame, since a request is
    // carried out while a frame runs.
    rt.RequestSceneLoad(0);
    rt.RunFrame(1.0 / 60);
    EXPECT_EQ(rt.scene().name(), "Menu");
    EXPECT_NE(GameObject::Find("Title"), nullptr);
    EXPECT_EQ(GameObject::Find("Hero"), nullptr);
}

TEST(SceneTest, ReloadKeepsOnlyKeptObjectsAndNullsReferencesToTheRest) {
    datatest::TempAssets assets;
    WriteScenes(assets);
    Runtime rt;
    rt.SetSceneSource(std::make_unique<JsonSceneSource>());
    rt.LoadSceneNow("Level");
    GameObject* service = GameObject::Create("Service");
    // The kept object's references are set in code: two lead to objects that go with the scene,
    // and one leads back to itself.
    auto* keeper = service->AddComponent<Mob>();
    DontDestroyOnLoad(service);
    GameObject* oldHero = GameObject::Find("Hero");
    keeper->target = oldHero;
    keeper->body = oldHero->GetComponent<Body>();
    keeper->parts.push_back(service);
    rt.RunFrame(1.0 / 60);

    SceneLoader::LoadScene("Level");
    rt.RunFrame(1.0 / 60);
    // Comparing pointers shows that the object itself survived, not that an equal one was made.
    EXPECT_EQ(GameObject::Find("Service"), service);
    EXPECT_FALSE(keeper->target) << "the old hero is gone";
    EXPECT_FALSE(keeper->body);
    EXPECT_EQ(keeper->parts[0].Get(), service) << "a reference to a kept object stays";
    GameObject* newHero = GameObject::Find("Hero");
    ASSERT_NE(newHero, nullptr);
    // The reloaded Camera must find the Hero made along with it.
    EXPECT_EQ(GameObject::FindWithTag("MainCamera")->GetComponent<Mob>()->target.Get(), newHero);
    std::size_t heroes = 0;
    // Find returns a single object and would hide a leftover Hero, so the whole scene is counted.
    for (const auto& o : rt.scene().objects()) heroes += o->name == "Hero";
    EXPECT_EQ(heroes, 1u);
}

TEST(SceneTest, ValidationReadsEverythingBeforeCreatingAnything) {
    datatest::TempAssets assets;
    WriteScenes(assets);
    // The first object is valid and only the second is bad. Code that created objects while
    // reading would leave "First" behind, and the count at the end would show it.
    assets.Write("scenes/Level.json", R"({ "objects": [
        { "name": "First", "components": [ { "type": "TBody" } ] },
        { "template": "templates/Hero", "components": [ { "type": "TBody", "mass": "heavy" } ] } ] })");
    Runtime rt;
    JsonSceneSource scenes;
    try {
        scenes.ValidateAll();
        ADD_FAILURE() << "the bad scene passed";
    } catch (const DataError& e) {
        // The location counts from zero: objects/1 is the second object, components/0 its first
        // component.
        EXPECT_EQ(std::string(e.what()),
                  "assets/scenes/Level.json: /objects/1/components/0/mass: expected a number");
    }
    EXPECT_EQ(rt.scene().objectCount(), 0u);
}

// The program's own assets: the build list, the empty start scene and the layer settings.
TEST(SceneTest, ShippedAssetsLoad) {
    Assets::SetRoot(std::filesystem::path(STORMLANE_SOURCE_DIR) / "assets");
    Runtime rt;
    JsonSceneSource scenes;
    EXPECT_EQ(scenes.BuildIndexOf("Level1"), 0);
    EXPECT_GE(scenes.BuildIndexOf("Empty"), 0);
    rt.SetSceneSource(std::make_unique<JsonSceneSource>());
    rt.LoadSceneNow("Empty");
    EXPECT_EQ(rt.scene().objectCount(), 0u);

    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 6);
    EXPECT_EQ(Layers::NameToLayer("Player"), 8);
    EXPECT_EQ(Layers::NameToLayer("Nothing"), -1);
    EXPECT_EQ(Layers::LayerToName(4), "Water");
    EXPECT_EQ(Layers::LayerToName(3), "");
    // Enemy is bit 6 and Player bit 8, so the mask is 64 + 256 = 320. The unknown name adds no
    // bit.
    EXPECT_EQ(Layers::GetMask({"Enemy", "Player", "Nothing"}), (1u << 6) | (1u << 8));
    EXPECT_TRUE(Tags::IsDefined("MobTrigger"));
    EXPECT_FALSE(Tags::IsDefined("Mob"));
    // The root is static and outlives this test, so it is put back for the tests that follow.
    Assets::SetRoot(Assets::DefaultRoot());
}

}  // namespace
