/*
 * Chooses the level for this scene load from the number of completed levels and gets the scene
 * ready to play. Start drives it: Init picks the definition and sets the chapter scales, then come
 * the upgrades and the music, and GameManager::PrepareScene runs last because it marks the run as
 * ready to start. The remaining getters read the chosen definition and answer 0 or null while
 * there is none.
 */
#include "game/Core/LevelHandler.h"

#include "engine/audio/Sound.h"
#include "engine/core/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/platform/StateSnapshot.h"
#include "game/Core/Chapter.h"
#include "game/Core/GameManager.h"
#include "game/Core/SaveLoadManager.h"
#include "game/Core/Upgrades.h"
#include "game/Player/PlayerController.h"

STORMLANE_COMPONENT(LevelHandler)

void LevelHandler::Fields(engine::FieldVisitor& v) {
    Singleton::Fields(v);
    v.Field("levels", levels);
    v.Field("matPlayer", matPlayer);
    v.Field("textureWhite", textureWhite);
    v.Field("textureBlue", textureBlue);
    v.Field("chapterRise", chapterRise);
    v.Field("shop", shop);
}

std::string LevelHandler::ThemeName(LevelPlatformHolder::Theme theme) {
    // Split once, on the first call, then kept. The enum's value is used as the index, so the
    // names must stay in the order of the values.
    static const std::vector<std::string> names =
        engine::SplitEnumNames(engine::EnumNames<LevelPlatformHolder::Theme>::list);
    const size_t i = size_t(theme);
    return i < names.size() ? names[i] : std::string("Asia");
}

void LevelHandler::Start() {
    Init();
    // Without a definition there is no level to prepare: the scene stays not ready.
    if (!crntLevel) return;
    // The lasting upgrades: the hero's health for this load, and the coins this run earns.
    Upgrades::SetShop(shop.asset);
    Upgrades::BeginRun();
    // Scales maxHP in place, so this must happen once per hero: at a scale of 1.2, 100 becomes
    // 120, and a second pass would make it 144.
    if (PlayerController::I)
        PlayerController::I->maxHP *= Upgrades::Scale(UpgradeShop::Kind::Health);
    engine::Sound::PlayMusic("music_" + ThemeName(crntLevel->theme));
    GameManager::PrepareScene();
}

void LevelHandler::OnDestroy() {
    Singleton::OnDestroy();
    // Withdraws the shop handed over in Start, so Upgrades does not keep pointing at it once this
    // handler is gone.
    Upgrades::SetShop(nullptr);
}

void LevelHandler::Init() {
    if (levels.empty()) {
        // Nothing to select: the level cannot be prepared (the scene data is incomplete).
        engine::Log::Error("LevelHandler: no level definitions in 'levels'");
        // crntLevel stays unset, which is what makes Start stop early; returning here also keeps
        // the division by the list's size below from dividing by zero.
        return;
    }
    const int index = GetLevel();
    crntLevelID = index;
    crntLevel = levels[size_t(index)];
    // Every pass through the list raises the numbers: chapters 7-12 are pass 1.
    Chapter::Set(CompletedCount() / int(levels.size()), index, chapterRise.get());
    if (matPlayer && crntLevel) {
        // Every theme other than Asia gets the blue texture.
        matPlayer->SetTexture("_BaseMap", crntLevel->theme == LevelPlatformHolder::Theme::Asia
                                              ? textureWhite
                                              : textureBlue);
    }
}

// An override of 0 or more replaces the saved count. It is a count, not an index, so it selects
// the pass as well: with 6 levels, 8 means pass 1, index 2.
int LevelHandler::CompletedCount() {
    return levelOverride >= 0 ? levelOverride : SaveLoadManager::GetLevel();
}

int LevelHandler::GetLevel() const {
    const int n = int(levels.size());
    if (n == 0) return 0;
    const int count = CompletedCount();
    // Past the end the list starts again: with 6 levels, a count of 5 gives index 5, 6 gives 0 and
    // 8 gives 2.
    return count < n ? count : count % n;
}

int LevelHandler::GetThemeID() const {
    return crntLevel ? int(crntLevel->theme) : 0;
}

int LevelHandler::GetLevelStepLength() const {
    return crntLevel ? int(crntLevel->steps.size()) : 0;
}

// The result points into the level definition itself and is not a copy. An id outside 0 to the
// step count minus 1 gives null, so callers must check.
const std::vector<LevelPlatformHolder::Step::StepMobs>* LevelHandler::GetStepMobs(int id) const {
    if (!crntLevel || id < 0 || id >= int(crntLevel->steps.size())) return nullptr;
    return &crntLevel->steps[size_t(id)].lsMobs;
}

namespace {
// `--state`: the chosen level definition (null before one is chosen).
void WriteLevelState(nlohmann::json& state) {
    LevelHandler* lh = LevelHandler::I;
    if (!lh || !lh->crntLevel) {
        state["level"] = nullptr;
        return;
    }
    state["level"] = {{"index", lh->crntLevelID},
                      {"theme", LevelHandler::ThemeName(lh->crntLevel->theme)},
                      {"steps", int(lh->crntLevel->steps.size())},
                      {"pass", Chapter::Pass()}};
}
}  // namespace

STORMLANE_STATE_CONTRIBUTOR(WriteLevelState)
