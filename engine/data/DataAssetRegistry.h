// DataAssetRegistry: data asset types (plain records loaded from JSON files) by name, so an
// asset file may say which type it holds ({ "type": "LevelDefinition", ... }) and messages can
// name the type a reference expects.
//
//   STORMLANE_DATA_ASSET(LevelDefinition)                        // in LevelDefinition.cpp
//   STORMLANE_DATA_ASSET_NAMED(Orvel::Toolkit::Y, "Y")           // namespaced types
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/data/Fields.h"

namespace engine {

class DataAssetRegistry {
public:
    using MakeFunction = std::shared_ptr<DataAsset> (*)();
    struct Entry {
        std::string name;
        MakeFunction make;
    };
    static void Register(const char* name, MakeFunction make);
    // The entry for a type name, or null.
    static const Entry* Find(std::string_view name);
};

template <class T>
struct DataAssetRegistration {
    static_assert(std::is_base_of_v<DataAsset, T>, "a data asset derives from engine::DataAsset");
    explicit DataAssetRegistration(const char* name) {
        TypeName<T>::value = name;
        DataAssetRegistry::Register(
            name, []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); });
    }
};

#define STORMLANE_DATA_ASSET_NAMED(Type, Name)                                \
    static const ::engine::DataAssetRegistration<Type> STORMLANE_DATA_CONCAT( \
        s_dataAssetRegistration_, __LINE__){Name};
#define STORMLANE_DATA_ASSET(Type) STORMLANE_DATA_ASSET_NAMED(Type, #Type)
#define STORMLANE_DATA_CONCAT_INNER(a, b) a##b
#define STORMLANE_DATA_CONCAT(a, b) STORMLANE_DATA_CONCAT_INNER(a, b)

}  // namespace engine
