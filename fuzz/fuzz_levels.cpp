// Level definitions: a data asset of the game's LevelPlatformHolder type.
#include "FuzzSupport.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "game/Core/LevelPlatformHolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutAsset("levels/Fuzzed.json", data, size);
    try {
        engine::Assets::Load<LevelPlatformHolder>("levels/Fuzzed");
    } catch (const engine::DataError&) {
    }
    return 0;
}
