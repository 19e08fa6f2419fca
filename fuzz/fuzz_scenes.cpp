// Scenes: the whole scene checked with every template and data asset it names, and the build
// list.
#include "FuzzSupport.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonSceneSource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutAsset("scenes/Fuzzed.json", data, size);
    try {
        engine::JsonSceneSource scenes;
        scenes.Validate("Fuzzed");
    } catch (const engine::DataError&) {
    }
    return 0;
}
