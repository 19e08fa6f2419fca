// LevelHandler: holds every level definition, turns the stored count of completed levels into
// the definition to play (wrapping round the list), puts the theme's texture on the hero's
// shared material, and answers the track's questions about the current definition.
#pragma once

#include <string>
#include <vector>

#include "engine/view/Material.h"
#include "game/Core/Chapter.h"
#include "game/Core/LevelPlatformHolder.h"
#include "game/Core/Singleton.h"
#include "game/Core/Upgrades.h"

class LevelHandler : public Singleton<LevelHandler> {
public:
    std::vector<engine::AssetRef<LevelPlatformHolder>> levels;  // every definition, play order
    engine::AssetRef<LevelPlatformHolder> crntLevel;            // the one chosen for this load
    engine::AssetRef<engine::Material> matPlayer;               // the hero's shared material
    engine::AssetPath textureWhite;                             // hero texture for Asia
    engine::AssetPath textureBlue;                              // ... for any other theme
    int crntLevelID = 0;                                        // index of crntLevel in levels
    engine::AssetRef<ChapterRise> chapterRise;  // how each pass through `levels` gets harder
    engine::AssetRef<UpgradeShop> shop;         // the lasting upgrades and what coins are given for

    // A run option (--level N, for tests and the balance report): every load of this run plays
    // as if `levelOverride` levels were completed, whatever the stored count says (so the
    // definition at that index, and that chapter number); -1 to follow the count.
    static inline int levelOverride = -1;
    // The count of completed levels this load plays for: the stored count, or the override.
    // It picks the definition and is the chapter number.
    static int CompletedCount();

    void Fields(engine::FieldVisitor& v) override;

    // -- scene start: choose the level, then prepare the scene
    void Start() override;
    void OnDestroy() override;  // the scene's shop goes with it
    void Init();

    // The theme's name as the data writes it ("Forest"); it names the theme's music.
    static std::string ThemeName(LevelPlatformHolder::Theme theme);

    // -- questions of the track
    // The definition index for CompletedCount: the count itself below the number of
    // definitions, else the count modulo that number.
    int GetLevel() const;
    int GetThemeID() const;
    int GetLevelStepLength() const;
    // The mob groups of step `id`; null when `id` is not a step index.
    const std::vector<LevelPlatformHolder::Step::StepMobs>* GetStepMobs(int id) const;
};
