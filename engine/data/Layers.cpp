/*
 * Reads the layer and tag names from the settings file and answers lookups on them. The lookups go
 * through Settings(), which keeps one parsed copy and reads the file again when
 * Assets::generation() changes, so even a plain query can throw DataError. Read() checks the whole
 * file before it returns, so callers see exactly kCount layers, with no non-empty name used twice.
 */
#include "engine/data/Layers.h"

#include <array>

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"

namespace engine {

namespace {

constexpr const char* kFile = "settings/layers.json";

struct LayerSettings {
    std::array<std::string, Layers::kCount> layers;
    std::vector<std::string> tags;
};

LayerSettings Read() {
    const std::string display = Assets::DisplayName(kFile);
    nlohmann::json j = Assets::ReadJson(kFile);
    if (!j.is_object())
        throw DataError(display, "", "expected an object with \"layers\" and \"tags\"");
    LayerSettings s;
    auto layers = j.find("layers");
    if (layers == j.end()) throw DataError(display, "", "missing field \"layers\"");
    if (!layers->is_array() || layers->size() != Layers::kCount)
        throw DataError(display, "/layers", "expected an array of 32 layer names");
    for (std::size_t i = 0; i < layers->size(); ++i) {
        const auto& name = (*layers)[i];
        if (!name.is_string())
            throw DataError(display, DataError::Pointer("/layers", i), "expected a string");
        s.layers[i] = name.get<std::string>();
        // Unused layers share the empty name, so an empty one skips the comparison. A repeated
        // real name would leave NameToLayer with two answers.
        for (std::size_t k = 0; k < i && !s.layers[i].empty(); ++k)
            if (s.layers[k] == s.layers[i])
                throw DataError(
                    display, DataError::Pointer("/layers", i),
                    "layer name \"" + s.layers[i] + "\" is already layer " + std::to_string(k));
    }
    auto tags = j.find("tags");
    if (tags == j.end()) throw DataError(display, "", "missing field \"tags\"");
    if (!tags->is_array()) throw DataError(display, "/tags", "expected an array of tag names");
    for (std::size_t i = 0; i < tags->size(); ++i) {
        if (!(*tags)[i].is_string() || (*tags)[i].get_ref<const std::string&>().empty())
            throw DataError(display, DataError::Pointer("/tags", i), "expected a tag name");
        s.tags.push_back((*tags)[i].get<std::string>());
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layers" && it.key() != "tags")
            throw DataError(display, DataError::Pointer("", it.key()),
                            "unknown field (its fields: layers, tags)");
    return s;
}

const LayerSettings& Settings() {
    static LayerSettings settings;
    static unsigned loadedFor = ~0u;
    if (loadedFor != Assets::generation()) {
        // When Read throws, neither the settings nor loadedFor changes, so the next call tries the
        // file again.
        settings = Read();
        loadedFor = Assets::generation();
    }
    return settings;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this test an empty name would match the first unused layer.
    if (name.empty()) return -1;
    const auto& layers = Settings().layers;
    for (int i = 0; i < kCount; ++i)
        if (layers[std::size_t(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Settings().layers[std::size_t(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // For the names of layers 0 and 4 the mask is 1 | 16 = 17. The 1 is unsigned because the bit
    // of layer 31 does not fit a signed int.
    for (std::string_view n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return mask;
}

std::string Layers::NamesText() {
    std::string s;
    for (const std::string& n : Settings().layers)
        if (!n.empty()) s += (s.empty() ? "" : ", ") + n;
    return s;
}

bool Tags::IsDefined(std::string_view tag) {
    for (const std::string& t : Settings().tags)
        if (t == tag) return true;
    return false;
}

const std::vector<std::string>& Tags::All() {
    // This refers to the shared copy, whose contents are replaced when the settings are read
    // again.
    return Settings().tags;
}

}  // namespace engine
