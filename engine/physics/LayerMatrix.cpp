/*
 * Turns the optional physics settings file into the bit tables that decide which layers meet, and
 * edits single entries of those tables. Loading starts from a matrix with every bit set, so a
 * missing file restricts nothing, while a file that exists must hold both tables and no unknown
 * field. Each table is first parsed into one mask per layer; contacts are then combined so that
 * both layers agree, while triggers stay one-way. Any malformed part throws a DataError with its
 * JSON path, and no partly filled matrix is returned.
 */
#include "engine/physics/LayerMatrix.h"

#include <string>

#include "engine/data/Assets.h"
#include "engine/data/DataError.h"
#include "engine/data/Layers.h"

namespace engine {

namespace {

constexpr const char* kAsset = "settings/physics";
constexpr const char* kFile = "settings/physics.json";

// Reads one table ({ "Layer": ["Layer", ...], ... }) into per-layer masks: a named layer gets
// the mask of what it lists, the others keep every bit.
std::array<uint32_t, 32> ReadTable(const nlohmann::json& table, const std::string& display,
                                   const std::string& path) {
    std::array<uint32_t, 32> rows;
    rows.fill(~0u);
    if (!table.is_object())
        throw DataError(display, path, "expected an object of layer names to lists of layer names");
    auto layerOf = [&](const std::string& name, const std::string& where) {
        const int layer = Layers::NameToLayer(name);
        // The number becomes a shift count and an array index below, so the -1 of an unknown name
        // must not get through.
        if (layer < 0)
            throw DataError(display, where,
                            "expected a layer from " + Assets::DisplayName("settings/layers.json") +
                                " (" + Layers::NamesText() + "), not \"" + name + "\"");
        return layer;
    };
    for (auto it = table.begin(); it != table.end(); ++it) {
        const std::string where = DataError::Pointer(path, it.key());
        const int row = layerOf(it.key(), where);
        if (!it->is_array()) throw DataError(display, where, "expected a list of layer names");
        // Starts from no bits, unlike an unnamed layer's row: a layer with an empty list meets
        // nothing. A name listed twice just sets its bit again.
        uint32_t mask = 0;
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& name = (*it)[i];
            if (!name.is_string())
                throw DataError(display, DataError::Pointer(where, i), "expected a layer name");
            mask |= 1u << layerOf(name.get<std::string>(), DataError::Pointer(where, i));
        }
        rows[std::size_t(row)] = mask;
    }
    return rows;
}

}  // namespace

// The arrays have no initialisers of their own, so both must be filled before the matrix is read.
LayerMatrix LayerMatrix::Everything() {
    LayerMatrix m;
    m.contacts.fill(~0u);
    m.sees.fill(~0u);
    return m;
}

LayerMatrix LayerMatrix::FromSettings() {
    LayerMatrix m = Everything();
    if (!Assets::Exists(kAsset)) return m;
    const std::string display = Assets::DisplayName(kFile);
    const nlohmann::json j = Assets::ReadJson(kFile);
    if (!j.is_object()) throw DataError(display, "", "expected an object with \"layerMatrix\"");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "layerMatrix")
            throw DataError(display, DataError::Pointer("", it.key()),
                            "unknown field (its fields: layerMatrix)");
    // A file says what it means: an empty or half file is far likelier a lost edit than a wish
    // for every layer to meet every layer, which loads fine and changes every fight. Empty
    // tables say that on purpose.
    const char* kBothTables =
        "both tables, \"contacts\" and \"triggers\" (empty ones let every layer meet every "
        "layer)";
    auto matrix = j.find("layerMatrix");
    if (matrix == j.end())
        throw DataError(display, "", std::string("expected \"layerMatrix\" with ") + kBothTables);
    if (!matrix->is_object())
        throw DataError(display, "/layerMatrix", "expected an object with contacts and triggers");
    for (auto it = matrix->begin(); it != matrix->end(); ++it) {
        const std::string path = DataError::Pointer("/layerMatrix", it.key());
        if (it.key() == "contacts") {
            // With Enemy as 6 and Player as 8, Enemy listing Player sets bit 8 of allowed[6]. If
            // Player is not named, allowed[8] has every bit and the two touch; if Player is named
            // without Enemy, bit 6 is clear and they don't.
            const auto allowed = ReadTable(*it, display, path);
            // Both sides must allow a contact, so the table is symmetric.
            for (int a = 0; a < 32; ++a)
                for (int b = 0; b < 32; ++b)
                    m.SetTouch(
                        a, b,
                        (allowed[std::size_t(a)] >> b & 1u) && (allowed[std::size_t(b)] >> a & 1u));
        } else if (it.key() == "triggers") {
            // Copied without mirroring, since a may see b while b does not see a; TriggerPairs
            // checks the second direction when both are triggers.
            m.sees = ReadTable(*it, display, path);
        } else {
            throw DataError(display, path, "unknown field (its fields: contacts, triggers)");
        }
    }
    if (!matrix->contains("contacts") || !matrix->contains("triggers"))
        throw DataError(display, "/layerMatrix", std::string("expected ") + kBothTables);
    return m;
}

// Writes both rows so that Touch(a, b) and Touch(b, a) agree. Both layers must be in 0..31.
void LayerMatrix::SetTouch(int a, int b, bool touch) {
    const uint32_t bitA = 1u << a, bitB = 1u << b;
    if (touch) {
        contacts[std::size_t(a)] |= bitB;
        contacts[std::size_t(b)] |= bitA;
    } else {
        contacts[std::size_t(a)] &= ~bitB;
        contacts[std::size_t(b)] &= ~bitA;
    }
}

// Changes one direction only; the other layer's row keeps its own answer.
void LayerMatrix::SetSees(int triggerLayer, int other, bool sees_) {
    const uint32_t bit = 1u << other;
    if (sees_)
        sees[std::size_t(triggerLayer)] |= bit;
    else
        sees[std::size_t(triggerLayer)] &= ~bit;
}

}  // namespace engine
