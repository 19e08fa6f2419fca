// The theme showcase: the name rule that maps a placed prop back to its resource, the theme
// buttons, and the switch routine, run on a small scene of its own (two tiles, three props,
// six theme folders whose copies say which folder they came from), clicked through the
// engine's input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonSceneSource.h"
#include "game/Showcase/EnviromentManager.h"
#include "game/Showcase/sMapObjectInfo.h"
#include "tests/engine/data/DataTestSupport.h"
#include "tests/game/Showcase/ShowcaseTestSupport.h"

using engine::GameObject;
using showcasetest::FindButton;
using showcasetest::RunFrames;
using showcasetest::TapButton;

namespace {

TEST(MapObjectInfo, ANameMapsBackToTheResourceInFrontOfItsCounter) {
    struct Case {
        const char* name;
        const char* objName;
    };
    const Case cases[] = {
        {"Tall (2)", "Tall"},      // a copy's counter
        {"Tall(2)", "Tall"},       // a parenthesised mark right after the name
        {"Tall (1) (3)", "Tall"},  // counters on counters
        {"Big Rock (1)", "Big"},   // the first piece wins, spaces split too
        {"Tall", "Tall"},          // no separator: unchanged
        {" Tall", " Tall"},        // one piece after a leading space: unchanged
        {"(Tall", "(Tall"},        // one piece after a leading "(": unchanged
        {"Tall ", "Tall "},        // a trailing space leaves one piece: unchanged
        {"", ""},
    };
    for (const Case& c : cases) {
        const sMapObjectInfo info(c.name, {1, 2, 3}, {0, 90, 0});
        // The quotes in the failure text make leading and trailing spaces visible, which are what
        // several cases differ in.
        EXPECT_EQ(info.objName, c.objName) << '"' << c.name << '"';
        EXPECT_EQ(info.pos, glm::vec3(1, 2, 3));
        EXPECT_EQ(info.rot, glm::vec3(0, 90, 0));
    }
}

// The order is the theme index: entry i here, tile i below and button i belong together, so
// actTheme 1 means ThemeForest and 2 means ThemeDesert. The last folder, ThemeUnknown, belongs to
// the button URBAN. A theme moved in one list has to move in the others.
const char* const kFolders[] = {"ThemeAsia",     "ThemeForest",  "ThemeDesert",
                                "ThemeBallRoom", "ThemeStadium", "ThemeUnknown"};
const char* const kTiles[] = {"Asia_1",     "Forest_1",  "Desert_1",
                              "BallRoom_1", "Stadium_1", "Unknown_1"};

// Six theme folders (a tile turned 90 degrees, "Tall" and "Rock"; each copy has a child
// "From<folder>") and a scene with two tiles and the props "Tall", "Tall (1)" and "Rock".
struct ThemeScene {
    // Declared before the runtime, so the files are still there while the runtime is torn down.
    // The runtime is made only in Load(), which lets a test remove or overwrite files after the
    // constructor has written them.
    datatest::TempAssets assets;
    std::unique_ptr<engine::Runtime> rt;
    EnviromentManager* manager = nullptr;

    ThemeScene() {
        for (int i = 0; i < 6; ++i) {
            const std::string folder = kFolders[i];
            // This closes the JSON object that each of the three writes below opens, so those
            // strings are incomplete without it.
            const std::string marker = R"(, "children": [ { "name": "From)" + folder + R"(" } ] })";
            assets.Write("resources/" + folder + "/Ground/" + kTiles[i] + ".json",
                         R"({ "rotation": [0, 90, 0])" + marker);
            assets.Write("resources/" + folder + "/Tall.json", R"({ "name": "Tall")" + marker);
            assets.Write("resources/" + folder + "/Rock.json", R"({ "name": "Rock")" + marker);
        }
        assets.Write("scenes/build.json", R"({ "scenes": ["Themes"] })");
        // The raw string needs its own delimiter because names such as "Tall (1)" contain a
        // closing parenthesis followed by a quote, which would end a plain one early. MapObjects
        // is moved by 1 along z, so local and world places differ: the first Tall is at local (1,
        // 0, 2) but at world (1, 0, 3).
        assets.Write("scenes/Themes.json", R"json({ "objects": [
            { "name": "World", "children": [
                { "name": "Ground", "children": [
                    { "template": "resource:ThemeAsia/Ground/Asia_1", "position": [-5, 0, 0] },
                    { "template": "resource:ThemeAsia/Ground/Asia_1", "name": "Asia_1 (1)",
                      "position": [5, 0, 3] } ] },
                { "name": "MapObjects", "position": [0, 0, 1], "children": [
                    { "template": "resource:ThemeAsia/Tall", "position": [1, 0, 2],
                      "rotation": [0, 30, 0] },
                    { "template": "resource:ThemeAsia/Tall", "name": "Tall (1)",
                      "position": [-2, 0.5, 4], "rotation": [0, 315, 0] },
                    { "template": "resource:ThemeAsia/Rock", "position": [3, 0, -1] } ] } ] },
            { "name": "Manager", "components": [ { "type": "EnviromentManager",
                "world": "/World", "groundParent": "/World/Ground",
                "mapObjectsParent": "/World/MapObjects" } ] } ] })json");
    }

    // Loads the scene; a data error comes out of here.
    void Load() {
        // A second Load() would replace the runtime, so plain pointers taken from the earlier
        // scene must not be used after it. When loading throws, the manager pointer is not set.
        rt = std::make_unique<engine::Runtime>();
        rt->SetSceneSource(std::make_unique<engine::JsonSceneSource>());
        rt->LoadSceneNow("Themes");
        manager = GameObject::Find("Manager")->GetComponent<EnviromentManager>();
        // TapButton looks a button up among the items of the last frame; without this frame the
        // first tap would find none and return false.
        RunFrames(*rt, 1);  // the buttons are drawn
    }

    // The folder a copy came from, by its marker child.
    static std::string FolderOf(GameObject* go) {
        // A prop has the same name in every theme, so the name cannot tell where a copy came from;
        // the marker child can.
        for (const char* folder : kFolders)
            if (go->transform()->Find(std::string("From") + folder)) return folder;
        return "none";
    }
};

TEST(ThemeSwitch, ButtonsSitInTwoRowsOfThreeAndMarkTheActiveTheme) {
    ThemeScene s;
    s.Load();
    // A copy of the list, so it stays as it is when later frames draw again; the last check
    // therefore asks the system anew.
    const auto items = s.rt->System<engine::ImmediateGuiSystem>().items();
    ASSERT_EQ(items.size(), 6u);
    // The active theme's label carries the marks, so a tap on it has to look for ">>ASIA<<" and
    // not "ASIA".
    const char* labels[] = {">>ASIA<<", "FOREST", "DESERT", "BALLROOM", "STADIUM", "URBAN"};
    // Columns are 130 apart from x = 10 and rows 40 apart from y = 40: button 5 is in column 2,
    // row 1, so 10 + 260 = 270 and 40 + 40 = 80.
    const engine::Rect rects[] = {{10, 40, 120, 40}, {140, 40, 120, 40}, {270, 40, 120, 40},
                                  {10, 80, 120, 40}, {140, 80, 120, 40}, {270, 80, 120, 40}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[size_t(i)].text, labels[i]);
        EXPECT_EQ(items[size_t(i)].rect, rects[i]) << labels[i];
    }
    EXPECT_EQ(s.manager->btn, glm::vec2(270, 80)) << "the last button laid out";
    EXPECT_EQ(s.manager->grounds.size(), 2u);
    EXPECT_EQ(s.manager->mapObjects.size(), 3u);

    s.manager->GUI_ON = false;
    RunFrames(*s.rt, 1);
    EXPECT_TRUE(s.rt->System<engine::ImmediateGuiSystem>().items().empty());
}

TEST(ThemeSwitch, AnotherThemeReplacesEveryTileAndPropInPlaceAfterTwoFrames) {
    ThemeScene s;
    s.Load();
    struct Placed {
        glm::vec3 position, euler;
    };
    // Places are stored as values in world space because the props themselves are destroyed by the
    // switch. World values also catch a mix-up with local ones, which would shift each prop by the
    // parent's 1 along z.
    std::vector<Placed> before;
    for (const auto& prop : s.manager->mapObjects)
        before.push_back({prop->transform()->position(), prop->transform()->eulerAngles()});
    // Only positions are kept for the tiles; their turn is checked against the 90 degrees that
    // each theme's own tile template brings along.
    std::vector<glm::vec3> tilesBefore;
    for (const auto& tile : s.manager->grounds)
        tilesBefore.push_back(tile->transform()->position());
    engine::Ref<GameObject> oldProp = s.manager->mapObjects[0].Get();

    // A whole switch takes four frames: this one clears the scene, the next only waits, the third
    // places the new copies and the fourth lowers the busy flag. Code that reads the two lists in
    // between finds them empty.
    ASSERT_TRUE(TapButton(*s.rt, "FOREST"));  // the click's frame: recorded and cleared away
    EXPECT_EQ(s.manager->actTheme, 1);
    EXPECT_TRUE(s.manager->isChanging);
    EXPECT_TRUE(s.manager->grounds.empty());
    EXPECT_TRUE(s.manager->mapObjects.empty());
    EXPECT_FALSE(oldProp) << "destroyed at the end of the click's frame";
    RunFrames(*s.rt, 1);
    EXPECT_TRUE(s.manager->mapObjects.empty()) << "the first of the two frames waited";
    RunFrames(*s.rt, 1);
    ASSERT_EQ(s.manager->grounds.size(), 2u);
    ASSERT_EQ(s.manager->mapObjects.size(), 3u);
    EXPECT_TRUE(s.manager->isChanging) << "one more frame before the switch ends";
    RunFrames(*s.rt, 1);
    EXPECT_FALSE(s.manager->isChanging);

    GameObject* props = GameObject::Find("MapObjects");
    // New props must come in the order of the old ones, since entry i is compared with what was
    // recorded for entry i.
    for (size_t i = 0; i < 3; ++i) {
        GameObject* prop = s.manager->mapObjects[i].Get();
        EXPECT_EQ(ThemeScene::FolderOf(prop), "ThemeForest");
        EXPECT_EQ(prop->transform()->parent(), props->transform());
        const glm::vec3 p = prop->transform()->position();
        const glm::vec3 e = prop->transform()->eulerAngles();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(p[k], before[i].position[k], 1e-4f) << "prop " << i;
            EXPECT_NEAR(e[k], before[i].euler[k], 1e-3f) << "prop " << i;
        }
    }
    EXPECT_EQ(s.manager->mapObjects[1]->name, "Tall") << "the copy of \"Tall (1)\" is a Tall";
    GameObject* ground = GameObject::Find("Ground");
    for (size_t i = 0; i < 2; ++i) {
        GameObject* tile = s.manager->grounds[i].Get();
        EXPECT_EQ(ThemeScene::FolderOf(tile), "ThemeForest");
        EXPECT_EQ(tile->transform()->parent(), ground->transform());
        EXPECT_NEAR(glm::distance(tile->transform()->position(), tilesBefore[i]), 0.0f, 1e-4f);
        EXPECT_NEAR(tile->transform()->eulerAngles().y, 90.0f, 1e-3f) << "the template's turn";
    }
    EXPECT_NE(FindButton(*s.rt, ">>FOREST<<"), nullptr);
    EXPECT_NE(FindButton(*s.rt, "ASIA"), nullptr);

    // Theme to theme: the layout carries on (the last theme, and back to the first).
    ASSERT_TRUE(TapButton(*s.rt, "URBAN"));
    // Together with the tap's own frame these make the four frames of a switch. With fewer, the
    // next tap would fall into the busy time and be ignored.
    RunFrames(*s.rt, 3);
    ASSERT_TRUE(TapButton(*s.rt, "ASIA"));
    RunFrames(*s.rt, 3);
    ASSERT_EQ(s.manager->mapObjects.size(), 3u);
    EXPECT_EQ(ThemeScene::FolderOf(s.manager->mapObjects[2].Get()), "ThemeAsia");
    // Compared with the place recorded before the first switch, so an error that grew with each of
    // the three switches would show. The copy is called "Tall" by now, without its counter, and
    // must still find its resource.
    EXPECT_NEAR(
        glm::distance(s.manager->mapObjects[1]->transform()->position(), before[1].position), 0.0f,
        1e-4f);
}

TEST(ThemeSwitch, AFingerPressesAThemeButtonAsTheMouseDoes) {
    ThemeScene s;
    s.Load();
    // A tap on FOREST (centre 200, 60 of the 1080 x 1920 screen) as SDL reports a touch:
    // window-relative coordinates from 0 to 1.
    auto finger = [](Uint32 type) {
        // Both events carry the same touch and finger ids, so the release belongs to the press.
        // FOREST covers x 140 to 260 and y 40 to 80, and the centre is divided by the screen's
        // size to get SDL's 0 to 1 range.
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        e.tfinger.x = 200.0f / 1080.0f;
        e.tfinger.y = 60.0f / 1920.0f;
        return e;
    };
    auto& input = s.rt->System<engine::InputSystem>();
    input.HandleSdlEvent(finger(SDL_FINGERDOWN));
    // A frame runs between press and release, unlike in TapAt, which injects both before a single
    // frame. The four frames after the release match a tap's own frame plus three.
    RunFrames(*s.rt, 1);
    input.HandleSdlEvent(finger(SDL_FINGERUP));
    RunFrames(*s.rt, 4);
    EXPECT_EQ(s.manager->actTheme, 1);
    EXPECT_EQ(ThemeScene::FolderOf(s.manager->mapObjects[0].Get()), "ThemeForest");
}

TEST(ThemeSwitch, TheActiveThemeAndPressesDuringASwitchAreIgnored) {
    ThemeScene s;
    s.Load();
    engine::Ref<GameObject> prop = s.manager->mapObjects[0].Get();
    ASSERT_TRUE(TapButton(*s.rt, ">>ASIA<<"));
    RunFrames(*s.rt, 3);
    EXPECT_FALSE(s.manager->isChanging);
    // The flag alone would prove little, since a switch started by the tap would be over after
    // these four frames too. That the same prop is still alive shows that none took place.
    EXPECT_TRUE(prop) << "the active theme's button changes nothing";
    EXPECT_EQ(s.manager->mapObjects[0].Get(), prop.Get());

    ASSERT_TRUE(TapButton(*s.rt, "DESERT"));
    ASSERT_TRUE(TapButton(*s.rt, "STADIUM"));  // the switch to the desert is under way
    // Enough frames for a switch started late to finish as well: had the second press been kept
    // for afterwards, the theme would now be 4 and not 2.
    RunFrames(*s.rt, 4);
    EXPECT_EQ(s.manager->actTheme, 2);
    EXPECT_EQ(ThemeScene::FolderOf(s.manager->mapObjects[0].Get()), "ThemeDesert");
    EXPECT_EQ(s.manager->mapObjects.size(), 3u) << "one switch, not two";
}

TEST(ThemeSwitch, AMissingThemeResourceFailsTheSceneLoadNamingIt) {
    struct Case {
        const char* remove;  // under resources/
        const char* expected;
    };
    // The scene places only ThemeAsia resources, so each removed file belongs to a theme not yet
    // in use; the load must fail all the same, and not wait for a press on that theme's button.
    // The cases cover a prop and a ground tile, whose messages end differently.
    const Case cases[] = {
        {"ThemeStadium/Rock.json",
         "assets/resources/ThemeStadium/Rock.json: missing theme resource "
         "\"ThemeStadium/Rock\": the theme STADIUM needs it for the prop \"Rock\""},
        {"ThemeUnknown/Ground/Unknown_1.json",
         "assets/resources/ThemeUnknown/Ground/Unknown_1.json: missing theme resource "
         "\"ThemeUnknown/Ground/Unknown_1\": the theme URBAN needs it for the ground tiles"},
        {"ThemeForest/Tall.json", "the theme FOREST needs it for the prop \"Tall\""},
    };
    for (const Case& c : cases) {
        // A new set of files for each case, so the file removed by the case before is back. The
        // removal has to come after the constructor's writes and before Load().
        ThemeScene s;
        std::filesystem::remove(s.assets.root / "resources" / c.remove);
        try {
            s.Load();
            ADD_FAILURE() << "loaded without " << c.remove;
        } catch (const engine::DataError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.expected));
            // The message must also say which component on which object asked for the resource.
            EXPECT_THAT(e.what(), ::testing::HasSubstr("(EnviromentManager on \"Manager\")"));
        }
    }
}

TEST(ThemeSwitch, ThemeListsOfUnequalLengthAreADataError) {
    ThemeScene s;
    // Overwrites the scene the constructor wrote. Only the folder list is given, so its single
    // entry meets the six theme names the component has by itself.
    s.assets.Write("scenes/Themes.json", R"({ "objects": [ { "name": "Manager", "components": [
        { "type": "EnviromentManager", "resNames": ["ThemeAsia"] } ] } ] })");
    EXPECT_THROW(
        {
            try {
                s.Load();
            } catch (const engine::DataError& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr(
                                          "/resNames: expected one resource folder per theme "
                                          "name (6), not 1"));
                // Thrown on so that EXPECT_THROW sees it: the inner catch checks the text, the
                // outer macro the type. Without this line the macro would report that nothing was
                // thrown.
                throw;
            }
        },
        engine::DataError);
}

}  // namespace
