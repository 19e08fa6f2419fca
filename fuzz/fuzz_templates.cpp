// Object templates: the file is read, every object, component field and reference checked,
// nested templates and data assets loaded.
#include "FuzzSupport.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutAsset("templates/Fuzzed.json", data, size);
    try {
        engine::Assets::LoadTemplate("templates/Fuzzed");
    } catch (const engine::DataError&) {
    }
    return 0;
}
