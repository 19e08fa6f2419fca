// Field reflection: each component type (and each plain data record) lists its data fields
// once, in a `Fields` member, and visitors read them from JSON, copy them (Instantiate) or
// write them out (state snapshots, the inspector).
//
//   class OrcMob : public Mob {
//   public:
//       float healthMax = 60;            // documented initial values live here
//       Ref<Rigidbody> rb;
//       void Fields(FieldVisitor& v) override {
//           Mob::Fields(v);
//           v.Field("healthMax", healthMax);
//           v.Field("rb", rb);
//       }
//   };
//   STORMLANE_COMPONENT(OrcMob)          // in the .cpp: registers the type by name
//
// Supported field types: bool, int, float, double, std::string, glm::vec2/3/4, glm::quat
// (written as Euler degrees), glm::bvec3 (per-axis flags [true, false, true]), Color (a vec4:
// [r, g, b, a] or "#RRGGBB"/"#RRGGBBAA"), enums
// declared with STORMLANE_ENUM, Ref<GameObject> and Ref<Component type> (references inside
// the same template, "Child/Grandchild" or "Child#Type", "." for the object itself), asset
// handles (Prefab for "template:...", AssetRef<T> for data assets, AssetPath for sprites,
// textures and other named resources), records (a type with a `void Fields(FieldVisitor&)`
// member) and std::vector of any of these.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Component;
class FieldVisitor;

// -- enums by name ----------------------------------------------------------------------------
template <class E>
struct EnumNames;  // specialised by STORMLANE_ENUM: static constexpr std::array names

// Declares the names of an enum whose values run 0, 1, 2, ... in declaration order.
//   enum class Theme { Asia, Desert };
//   STORMLANE_ENUM(Theme, Asia, Desert)
#define STORMLANE_ENUM(Type, ...)                              \
    template <>                                                \
    struct engine::EnumNames<Type> {                           \
        static constexpr std::string_view list = #__VA_ARGS__; \
    };

// Splits an EnumNames list ("A, B, C") into names; used by visitors.
std::vector<std::string> SplitEnumNames(std::string_view list);

// -- references and assets --------------------------------------------------------------------

// A type-erased view of one Ref<T> field, so visitors can resolve and assign it.
struct ReferenceField {
    const char* targetType;              // "GameObject" or a component type, for messages
    Object* (*fromObject)(GameObject&);  // the referenced thing on an object, or null
    Object* (*get)(const void* ref);
    void (*set)(void* ref, Object* value);
    void* ref;
};

// A loaded object template ("template:Orc"), ready for Instantiate. Null when unset.
class TemplateData;
struct Prefab {
    std::shared_ptr<const TemplateData> data;
    std::string path;  // as written in the data ("templates/Orc")
    explicit operator bool() const { return data != nullptr; }
};

// A named resource the data points at without loading it here (sprites, textures, fonts,
// materials); the renderer and UI resolve the path.
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

// A plain data asset: a record loaded once from a JSON file under assets/ and shared.
class DataAsset {
public:
    virtual ~DataAsset() = default;
    virtual void Fields(FieldVisitor& v) = 0;
    std::string assetPath;  // the path it was loaded from ("levels/01")
};

template <class T>
struct AssetRef {
    static_assert(std::is_base_of_v<DataAsset, T>);
    std::shared_ptr<T> asset;
    T* operator->() const { return asset.get(); }
    T& operator*() const { return *asset; }
    T* get() const { return asset.get(); }
    explicit operator bool() const { return asset != nullptr; }
};
// Type-erased view of an AssetRef<T> field.
struct AssetField {
    const char* assetType;
    std::shared_ptr<DataAsset> (*make)();  // a fresh asset of the type
    void (*set)(void* ref, std::shared_ptr<DataAsset>);
    std::shared_ptr<DataAsset> (*get)(const void* ref);
    void* ref;
};

template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
&&!std::is_base_of_v<Component, T>;

// -- the visitor --------------------------------------------------------------------------------
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    // Scalars and vectors
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, double& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, glm::vec2& v) = 0;
    virtual void Field(const char* name, glm::vec3& v) = 0;
    virtual void Field(const char* name, glm::vec4& v) = 0;   // also Color
    virtual void Field(const char* name, glm::quat& v) = 0;   // Euler degrees in data
    virtual void Field(const char* name, glm::bvec3& v) = 0;  // per-axis flags [x, y, z]
    virtual void Field(const char* name, Prefab& v) = 0;
    virtual void Field(const char* name, AssetPath& v) = 0;
    // An enum as an int with its declared names.
    virtual void FieldEnum(const char* name, int& value, const std::vector<std::string>& names) = 0;
    virtual void FieldReference(const char* name, const ReferenceField& ref) = 0;
    virtual void FieldAsset(const char* name, const AssetField& asset) = 0;

    // Lists and records: a visitor sets the list's size (reading) or walks it (writing).
    // BeginList returns the number of elements to visit; element fields are named null.
    virtual std::size_t BeginList(const char* name, std::size_t currentSize) = 0;
    virtual void EndList() = 0;
    virtual void BeginRecord(const char* name) = 0;
    virtual void EndRecord() = 0;
    // True when the visitor fills fields from data (the list is resized first).
    virtual bool reading() const = 0;
    // A value just read for the field `name` breaks a rule of its type: a reading visitor
    // reports it as bad data (file, JSON path, `problem`); others ignore it.
    virtual void Reject(const char* /*name*/, const std::string& /*problem*/) {}

    // A number with the range it may take: read as any other, then bad data at its path when
    // below `least` (FieldAtLeast) or not above `bound` (FieldAbove), as a wrong type is.
    template <class T>
    requires std::is_arithmetic_v<T>
    void FieldAtLeast(const char* name, T& value, T least) {
        Field(name, value);
        if (reading() && !(value >= least))
            Reject(name, "expected " + NumberText(double(least)) + " or more");
    }
    template <class T>
    requires std::is_arithmetic_v<T>
    void FieldAbove(const char* name, T& value, T bound) {
        Field(name, value);
        if (reading() && !(value > bound))
            Reject(name, "expected a number above " + NumberText(double(bound)));
    }

    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& value) {
        static const std::vector<std::string> names = SplitEnumNames(EnumNames<E>::list);
        int i = int(value);
        FieldEnum(name, i, names);
        value = E(i);
    }

    template <class T>
    void Field(const char* name, Ref<T>& ref) {
        ReferenceField f{
            TypeNameOf<T>(), [](GameObject& go) -> Object* { return PickFrom<T>(go); },
            [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->Get(); },
            [](void* r, Object* o) { *static_cast<Ref<T>*>(r) = dynamic_cast<T*>(o); }, &ref};
        FieldReference(name, f);
    }

    template <class T>
    void Field(const char* name, AssetRef<T>& ref) {
        FieldAsset(name, AssetFieldOf(ref));
    }

    // The type-erased view of an AssetRef<T> (also used by Assets::Load<T>).
    template <class T>
    static AssetField AssetFieldOf(AssetRef<T>& ref) {
        return AssetField{TypeNameOf<T>(),
                          []() -> std::shared_ptr<DataAsset> { return std::make_shared<T>(); },
                          [](void* r, std::shared_ptr<DataAsset> a) {
                              static_cast<AssetRef<T>*>(r)->asset = std::dynamic_pointer_cast<T>(a);
                          },
                          [](const void* r) -> std::shared_ptr<DataAsset> {
                              return static_cast<const AssetRef<T>*>(r)->asset;
                          },
                          &ref};
    }

    template <class T>
    requires FieldRecord<T>
    void Field(const char* name, T& record) {
        BeginRecord(name);
        record.Fields(*this);
        EndRecord();
    }

    template <class T>
    void Field(const char* name, std::vector<T>& list) {
        std::size_t n = BeginList(name, list.size());
        if (reading()) list.resize(n);
        for (std::size_t i = 0; i < n && i < list.size(); ++i) ElementField(list[i]);
        EndList();
    }

    // Registered names of component types (filled by the component registry).
    template <class T>
    static const char* TypeNameOf();

private:
    static std::string NumberText(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        return text;
    }
    template <class T>
    void ElementField(T& element) {
        static_assert(!std::is_same_v<T, bool>, "use a list of int or a bvec for flags");
        Field(nullptr, element);
    }
    template <class T>
    static Object* PickFrom(GameObject& go);
};

}  // namespace engine

#include "engine/data/FieldsImpl.h"
