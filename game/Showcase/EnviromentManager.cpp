/*
 * Rebuilds the scene's tiles and props from another theme's resources while the scene runs. Awake
 * collects the objects to be swapped and test-loads what each theme needs for them. A button press
 * in OnGUI goes through changeTheme to a coroutine that notes the placements, destroys the old
 * objects, waits, and fills the same two lists with new ones. The isChanging flag ties the two
 * together: it is raised before the coroutine starts and lowered at its end, and OnGUI ignores
 * presses in between.
 */
#include "game/Showcase/EnviromentManager.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/ui/ImmediateGui.h"
#include "game/Showcase/ShowcaseGui.h"
#include "game/Showcase/sMapObjectInfo.h"

STORMLANE_COMPONENT(EnviromentManager)

using engine::GameObject;

void EnviromentManager::Fields(engine::FieldVisitor& v) {
    GuiBehaviour::Fields(v);
    v.Field("world", world);
    v.Field("groundParent", groundParent);
    v.Field("mapObjectsParent", mapObjectsParent);
    v.Field("GUI_ON", GUI_ON);
    v.Field("actTheme", actTheme);
    v.Field("themeNames", themeNames);
    v.Field("resNames", resNames);
    v.Field("groundResNames", groundResNames);
    // Each theme needs its label, its folder and its tile: lists of unequal length would
    // leave a button without a folder.
    if (resNames.size() != themeNames.size())
        v.Reject("resNames", "expected one resource folder per theme name (" +
                                 std::to_string(themeNames.size()) + "), not " +
                                 std::to_string(resNames.size()));
    if (groundResNames.size() != themeNames.size())
        v.Reject("groundResNames", "expected one ground tile per theme name (" +
                                       std::to_string(themeNames.size()) + "), not " +
                                       std::to_string(groundResNames.size()));
}

void EnviromentManager::Awake() {
    // Direct children only; without a parent object the list stays empty and that half of a switch
    // has nothing to place.
    if (groundParent)
        for (engine::Transform* child : groundParent->transform()->children())
            grounds.emplace_back(child->gameObject());
    if (mapObjectsParent)
        for (engine::Transform* child : mapObjectsParent->transform()->children())
            mapObjects.emplace_back(child->gameObject());
    // Has to follow both loops, because the check asks only for resources that the collected
    // objects call for.
    CheckThemeResources();
}

int EnviromentManager::themeCount() const {
    // The shortest list sets the count, so an index below it is valid in all three; the path
    // builders index without a check of their own.
    return int(std::min({themeNames.size(), resNames.size(), groundResNames.size()}));
}

std::string EnviromentManager::GroundResourcePath(int theme) const {
    // With the default lists, theme 1 gives "ThemeForest/Ground/Forest_1".
    return resNames[size_t(theme)] + "/Ground/" + groundResNames[size_t(theme)];
}

std::string EnviromentManager::PropResourcePath(int theme, const std::string& objName) const {
    return resNames[size_t(theme)] + "/" + objName;
}

void EnviromentManager::CheckThemeResources() const {
    auto require = [&](const std::string& resource, int theme, const std::string& role) {
        std::string path, problem;
        // A name that cannot be normalized is reported the same way as a file that does not exist;
        // the text in `problem` is not used.
        if (engine::Assets::NormalizePath(resource, path, problem) &&
            engine::Assets::Exists("resources/" + path)) {
            engine::Resources::Load(resource);  // bad data in it throws here, not at switch time
            return;
        }
        throw engine::DataError(engine::Assets::DisplayName("resources/" + resource + ".json"), "",
                                "missing theme resource \"" + resource + "\": the theme " +
                                    themeNames[size_t(theme)] + " needs it for " + role +
                                    " (EnviromentManager on \"" + gameObject()->name + "\")");
    };
    for (size_t t = 0; t < size_t(themeCount()); ++t) {
        // All tiles of a theme come from one resource, so one check covers them.
        if (!grounds.empty()) require(GroundResourcePath(int(t)), int(t), "the ground tiles");
        // The resource name is derived through sMapObjectInfo, as in the switch itself, so both
        // ask for the same path; position and rotation play no part here and are left zero.
        for (const auto& prop : mapObjects)
            if (prop)
                require(PropResourcePath(int(t), sMapObjectInfo(prop->name, {}, {}).objName),
                        int(t), "the prop \"" + prop->name + "\"");
    }
}

void EnviromentManager::OnGUI() {
    if (!GUI_ON) return;
    for (int i = 0; i < themeCount(); ++i) {
        // Three buttons in the first row, the others in the second: theme 4 gets column 1, so x =
        // 140 and y = 80.
        const int c = i < 3 ? i : i - 3;
        btn = {10.0f + 130.0f * float(c), i < 3 ? 40.0f : 80.0f};
        const std::string& name = themeNames[size_t(i)];
        const std::string label = i == actTheme ? ">>" + name + "<<" : name;
        // The button call comes first in the condition, so the button is drawn during a switch as
        // well and only its press is ignored.
        if (engine::ImmediateGui::Button(engine::Rect(btn.x, btn.y, eButtonWidth, kButtonHeight),
                                         label, ShowcaseGui::SmallButtonStyle()) &&
            !isChanging && i != actTheme) {
            // Must be set before changeTheme, which reads it to choose the theme.
            actTheme = i;
            changeTheme();
        }
    }
}

void EnviromentManager::changeTheme() {
    isChanging = true;
    // The index is passed by value, so the routine keeps its theme across the waits even if
    // actTheme changes meanwhile.
    StartCoroutine(ChangeThemeRoutine(actTheme));
}

engine::Coroutine EnviromentManager::ChangeThemeRoutine(int theme) {
    // 1-2. Note where every prop and tile stands, and clear them away.
    std::vector<sMapObjectInfo> props;
    for (const auto& prop : mapObjects) {
        // An empty reference leaves no record, so that prop has no successor in the new theme.
        if (!prop) continue;
        engine::Transform* t = prop->transform();
        // World position and angles are copied out before Destroy; after the waits only these
        // records are used, not the old objects.
        props.emplace_back(prop->name, t->position(), t->eulerAngles());
        engine::Destroy(prop.Get());
    }
    mapObjects.clear();
    std::vector<glm::vec3> tiles;
    for (const auto& tile : grounds) {
        if (!tile) continue;
        tiles.push_back(tile->transform()->position());
        engine::Destroy(tile.Get());
    }
    // Emptied before the first wait, so the lists hold no reference to a destroyed object while
    // frames pass.
    grounds.clear();

    // 3. Two frames for the old objects to go.
    co_await engine::NextFrame();
    co_await engine::NextFrame();

    // 4-5. The new theme's tiles (each with its template's rotation) and props.
    const engine::Prefab tile = engine::Resources::Load(GroundResourcePath(theme));
    for (const glm::vec3& at : tiles)
        if (GameObject* made =
                engine::Instantiate(tile, at, groundParent ? groundParent->transform() : nullptr))
            grounds.emplace_back(made);
    // Each prop resolves its own resource, unlike the tiles, and gets its recorded rotation back
    // as well as its place.
    for (const sMapObjectInfo& info : props) {
        const engine::Prefab prop = engine::Resources::Load(PropResourcePath(theme, info.objName));
        GameObject* made =
            engine::Instantiate(prop, info.pos, engine::Transform::FromEuler(info.rot),
                                mapObjectsParent ? mapObjectsParent->transform() : nullptr);
        // A copy that could not be made is left out, so the list gains no empty entry.
        if (made) mapObjects.emplace_back(made);
    }

    // 6. One more frame before the next switch may start.
    co_await engine::NextFrame();
    isChanging = false;
}
