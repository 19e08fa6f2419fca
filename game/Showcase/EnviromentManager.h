// EnviromentManager: the theme showcase. It draws one button per environment theme and, when
// one is pressed, swaps every ground tile and every placed prop for the pressed theme's own,
// at the same places: theme <i> loads its tiles from "<resNames[i]>/Ground/<groundResNames[i]>"
// and each prop "<name>" from "<resNames[i]>/<name>" (a copy's counter, as in "Tall (2)",
// dropped; see sMapObjectInfo). One switch runs at a time; presses during it are ignored.
//
// The scene is checked when it loads: every theme folder must hold the ground tile and every
// prop of the layout, or the load fails with a data error naming the missing resource.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/GuiBehaviour.h"

class EnviromentManager : public engine::GuiBehaviour {
public:
    static constexpr float eButtonWidth = 120.0f;  // width of a theme button
    static constexpr float kButtonHeight = 40.0f;

    // -- data
    engine::Ref<engine::GameObject> world;                    // the environment's root (not read)
    engine::Ref<engine::GameObject> groundParent;             // parent of the ground tiles
    engine::Ref<engine::GameObject> mapObjectsParent;         // parent of the placed props
    bool GUI_ON = true;                                       // draw the theme buttons
    std::vector<engine::Ref<engine::GameObject>> grounds;     // current ground tiles
    std::vector<engine::Ref<engine::GameObject>> mapObjects;  // current props
    int actTheme = 0;                                         // index of the active theme
    std::vector<std::string> themeNames{"ASIA", "FOREST", "DESERT", "BALLROOM", "STADIUM", "URBAN"};
    std::vector<std::string> resNames{"ThemeAsia",     "ThemeForest",  "ThemeDesert",
                                      "ThemeBallRoom", "ThemeStadium", "ThemeUnknown"};
    std::vector<std::string> groundResNames{"Asia_1",     "Forest_1",  "Desert_1",
                                            "BallRoom_1", "Stadium_1", "Unknown_1"};
    glm::vec2 btn{0.0f};      // position of the theme button laid out last
    bool isChanging = false;  // a theme switch is under way

    void Fields(engine::FieldVisitor& v) override;

    // -- creation: takes the tiles and props in child order, then checks every theme's folder
    void Awake() override;

    // -- drawn every frame
    void OnGUI() override;

    // Starts the switch to the current `actTheme` (whether or not one is under way).
    void changeTheme();

    // Themes with a label, a folder and a ground tile each (the data keeps the lists equal).
    int themeCount() const;
    // The resource paths of theme `theme`: its ground tile, and the prop of resource name
    // `objName` (see sMapObjectInfo).
    std::string GroundResourcePath(int theme) const;
    std::string PropResourcePath(int theme, const std::string& objName) const;

private:
    engine::Coroutine ChangeThemeRoutine(int theme);
    // Throws a DataError for the first theme resource that is missing.
    void CheckThemeResources() const;
};
