// Input recordings, as --replay reads them.
#include "FuzzSupport.h"
#include "app/Recording.h"

// Loads the input from one file reused by every run; what Load leaves in the recording or error
// text is not examined.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto file = fuzz::Assets().parent_path() / "fuzzed.rec.json";
    fuzz::PutFile(file, data, size);
    app::Recording recording;
    std::string error;
    app::Recording::Load(file.string(), recording, error);
    return 0;
}
