// The settings files: the layers and tags (bad data is a DataError) and the service
// identifiers (a bad file is logged and turns the services off). Each input is tried as both.
#include "FuzzSupport.h"
#include "engine/data/DataError.h"
#include "engine/data/Layers.h"
#include "engine/platform/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto services = fuzz::Assets() / "settings" / "services.json";
    fuzz::PutFile(services, data, size);
    engine::ServiceSettings settings;
    settings.Load(services);

    fuzz::PutAsset("settings/layers.json", data, size);
    try {
        engine::Layers::NamesText();
        engine::Tags::All();
    } catch (const engine::DataError&) {
    }
    return 0;
}
