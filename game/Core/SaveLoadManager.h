// SaveLoadManager: the one persistent number of the game, the count of completed levels,
// stored under the preference "LevelID" (0 when absent). It only ever grows.
#pragma once

class SaveLoadManager {
public:
    static constexpr const char* kLevelKey = "LevelID";

    static int GetLevel();
    // Stores GetLevel() + 1 (the preferences store writes it atomically).
    static void IncreaseLevel();
};
