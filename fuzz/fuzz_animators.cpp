// Animator controllers: states, triggers, transitions and events.
#include "FuzzSupport.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataError.h"

// Loads the input as an animator controller asset; a DataError is an accepted outcome, while any
// other exception escapes to the fuzzer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PutAsset("animators/Fuzzed.json", data, size);
    try {
        engine::AnimatorController::Load("animators/Fuzzed");
    } catch (const engine::DataError&) {
    }
    return 0;
}
