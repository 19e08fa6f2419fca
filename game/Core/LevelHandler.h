// LevelHandler: holds every level definition, turns the stored count of completed levels into
// the definition to play (wrapping round the list), puts the theme's texture on the hero's
// shared material, and answers the track's questions about the current definition.
#pragma once

#include <vector>

#include "engine/view/Material.h"
#include "game/Core/LevelPlatformHolder.h"
#include "game/Core/Singleton.h"

class LevelHandler : public Singleton<LevelHandler> {
public:
    std::vector<engine::AssetRef<LevelPlatformHolder>> levels;  // every definition, play order
    engine::AssetRef<LevelPlatformHolder> crntLevel;            // the one chosen for this load
    engine::AssetRef<engine::Material> matPlayer;               // the hero's shared material
    engine::AssetPath textureWhite;                             // hero texture for Asia
    engine::AssetPath textureBlue;                              // ... for any other theme
    int crntLevelID = 0;                                        // index of crntLevel in levels

    // A run option (--level N, for tests and the balance report): the definition index every
    // load of this run plays, whatever the stored count says; -1 to follow the count.
    static inline int levelOverride = -1;

    void Fields(engine::FieldVisitor& v) override;

    // -- scene start: choose the level, then prepare the scene
    void Start() override;
    void Init();

    // -- questions of the track
    // The definition index for the stored count: the count itself below the number of
    // definitions, else the count modulo that number (or the run's levelOverride).
    int GetLevel() const;
    int GetThemeID() const;
    int GetLevelStepLength() const;
    // The mob groups of step `id`; null when `id` is not a step index.
    const std::vector<LevelPlatformHolder::Step::StepMobs>* GetStepMobs(int id) const;
};
