// The game's fields of the `--state` snapshot: the run flags and outcome, the stored level
// count, the chosen level, the hero, the camera rig, the track and the screens. A manager
// missing from the scene writes null.
#include <nlohmann/json.hpp>

#include "engine/platform/StateSnapshot.h"
#include "game/Core/CameraController.h"
#include "game/Core/GameManager.h"
#include "game/Core/LevelHandler.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Player/PlayerController.h"
#include "game/Track/PlatformSpawner.h"
#include "game/UI/UIManager.h"

namespace {

using nlohmann::json;

json Vec3(const glm::vec3& v) {
    // The components keep the order x, y, z, so a position of (1, 0, 2.5) is written as [1.0, 0.0,
    // 2.5].
    return json::array({v.x, v.y, v.z});
}

// Which end screen shows: "success", "failure" or "none".
const char* EndScreen() {
    UIManager* ui = UIManager::I;
    if (!ui) return "none";
    // Success is tested first and wins if both screens are up. activeInHierarchy also looks at the
    // parents, so a screen under an inactive parent does not count as showing.
    if (ui->levelSuccessScreen() && ui->levelSuccessScreen()->activeInHierarchy()) return "success";
    if (ui->levelFailScreen() && ui->levelFailScreen()->activeInHierarchy()) return "failure";
    return "none";
}

void WriteRun(json& state) {
    const std::string screen = EndScreen();
    // Stays JSON null while no end screen shows; WriteUi writes the same case as the string
    // "none".
    json outcome = nullptr;
    if (screen != "none") outcome = screen;
    state["run"] = {{"canStart", GameManager::canStart},
                    {"isRunning", GameManager::isRunning},
                    {"outcome", outcome}};
    // This is the stored count, which LevelHandler::levelOverride does not touch: with 3 levels
    // stored and an override of 7, levelId reads 3 while the level's index follows from 7. The
    // read also discards a negative stored value.
    state["levelId"] = SaveLoadManager::GetLevel();
}

void WriteLevel(json& state) {
    LevelHandler* lh = LevelHandler::I;
    // crntLevel stays null until LevelHandler::Init has picked a definition, so an early snapshot,
    // or one with an empty level list, gets null here.
    if (!lh || !lh->crntLevel) {
        state["level"] = nullptr;
        return;
    }
    state["level"] = {
        {"index", lh->crntLevelID},
        {"theme", lh->crntLevel->theme == LevelPlatformHolder::Theme::Asia ? "Asia" : "Desert"},
        {"steps", int(lh->crntLevel->steps.size())}};
}

void WriteHero(json& state) {
    PlayerController* p = PlayerController::I;
    if (!p) {
        state["hero"] = nullptr;
        return;
    }
    // Indexed by the numeric value of AnimState(), so the names must keep that enum's order, and a
    // new state needs its name added here or the lookup runs past the array.
    static const char* const kAnimNames[] = {"Walk", "Idle", "Die"};
    state["hero"] = {{"hp", p->HP()},
                     {"maxHP", p->maxHP},
                     {"armor", p->armor},
                     {"shield", p->isShieldActive},
                     {"position", Vec3(p->transform()->position())},
                     {"anim", kAnimNames[int(p->AnimState())]}};
}

void WriteCamera(json& state) {
    CameraController* c = CameraController::I;
    // Both branches are spelled as json because the conditional operator needs one common type.
    state["camera"] = c ? json{{"position", Vec3(c->transform()->position())}} : json(nullptr);
}

void WriteTrack(json& state) {
    PlatformSpawner* s = PlatformSpawner::I;
    if (!s) {
        state["track"] = nullptr;
        return;
    }
    state["track"] = {{"createdPlatfromCount", s->createdPlatfromCount},
                      {"levelStep", s->levelStep},
                      {"isEndCreated", s->isEndCreated}};
}

void WriteUi(json& state) {
    UIManager* ui = UIManager::I;
    json chapter = nullptr;
    // Null means that the manager or its label is missing; a label that is present but blank gives
    // an empty string instead.
    if (ui && ui->chapterText()) chapter = ui->chapterText()->text();
    state["ui"] = {{"screen", EndScreen()}, {"chapter", chapter}};
}

}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteRun)
STORMLANE_STATE_CONTRIBUTOR(WriteLevel)
STORMLANE_STATE_CONTRIBUTOR(WriteHero)
STORMLANE_STATE_CONTRIBUTOR(WriteCamera)
STORMLANE_STATE_CONTRIBUTOR(WriteTrack)
STORMLANE_STATE_CONTRIBUTOR(WriteUi)
