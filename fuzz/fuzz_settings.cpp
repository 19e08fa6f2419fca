// The settings files: the layers and tags, the physics layer matrix and the sound bank (bad
// data is a DataError) and the service identifiers (a bad file is logged and turns the
// services off). Each input is tried as every one of them.
#include "FuzzSupport.h"
#include "engine/audio/SoundBank.h"
#include "engine/data/DataError.h"
#include "engine/data/Layers.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/platform/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto services = fuzz::Assets() / "settings" / "services.json";
    fuzz::PutFile(services, data, size);
    engine::ServiceSettings settings;
    settings.Load(services);

    const auto sounds = fuzz::Assets() / "sounds" / "Fuzzed.json";
    fuzz::PutFile(sounds, data, size);
    try {
        engine::SoundBank::Load(sounds, sounds.string());
    } catch (const engine::DataError&) {
    }

    // The matrix reads the shipped layer names; then the layers themselves, put back after.
    fuzz::PutAsset("settings/physics.json", data, size);
    try {
        engine::LayerMatrix::FromSettings();
    } catch (const engine::DataError&) {
    }
    fuzz::RestoreAsset("settings/physics.json");
    fuzz::PutAsset("settings/layers.json", data, size);
    try {
        engine::Layers::NamesText();
        engine::Tags::All();
    } catch (const engine::DataError&) {
    }
    fuzz::RestoreAsset("settings/layers.json");
    return 0;
}
