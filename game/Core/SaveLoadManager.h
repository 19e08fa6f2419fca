// SaveLoadManager: the one persistent number of the game, the count of completed levels,
// stored under the preference "LevelID" (0 when absent). It only ever grows, and stops at the
// largest 32-bit count. A stored value that is no count (negative, a fraction, a string, beyond
// 32 bits) is damaged: the preferences keep a copy of the file, drop the key and play goes on
// from 0.
#pragma once

class SaveLoadManager {
public:
    static constexpr const char* kLevelKey = "LevelID";

    static int GetLevel();
    // Stores GetLevel() + 1 (the preferences store writes it atomically); nothing at the
    // largest count.
    static void IncreaseLevel();
};
