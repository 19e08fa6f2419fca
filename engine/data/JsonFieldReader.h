// JsonFieldReader: fills an object's data fields from a JSON object. Fields absent from the data
// keep their values (the declared defaults on a fresh object); a present field of the wrong
// shape, an unknown enum name and (through CheckUnknownKeys) a key that names no field are
// DataErrors with the file and JSON pointer.
//
//   JsonFieldReader reader(json, "assets/levels/01.json", "");
//   level.Fields(reader);
//   reader.CheckUnknownKeys("LevelDefinition");
//
// References to objects and assets are handed to the handlers the caller gives: templates and
// scenes resolve "Child#Type" paths against their own hierarchy; asset paths go to Assets by
// default.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/Fields.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    struct Handlers {
        // A reference field with a non-null value in the data. Unset: references are an error.
        std::function<void(const std::string& text, const ReferenceField& field,
                           const std::string& pointer)>
            reference;
        // Asset fields; unset: loaded through Assets (and cached there).
        std::function<Prefab(const std::string& text, const std::string& pointer)> prefab;
        std::function<std::shared_ptr<DataAsset>(const std::string& text, const AssetField& field,
                                                 const std::string& pointer)>
            asset;
    };

    // `object` must outlive the reader; `pointer` is where the object sits in its file.
    JsonFieldReader(const nlohmann::json& object, std::string file, std::string pointer,
                    const Handlers* handlers = nullptr);

    // Throws a DataError for the first key of the top object that no visited field used
    // (keys in `ignored` are the caller's own, such as "type"). `owner` names the type in the
    // message.
    void CheckUnknownKeys(std::string_view owner,
                          std::initializer_list<std::string_view> ignored = {});

    // True when the data holds the key (a field was written there).
    bool Has(std::string_view key) const;

    // -- FieldVisitor
    void Field(const char* name, bool& v) override;
    void Field(const char* name, int& v) override;
    void Field(const char* name, float& v) override;
    void Field(const char* name, double& v) override;
    void Field(const char* name, std::string& v) override;
    void Field(const char* name, glm::vec2& v) override;
    void Field(const char* name, glm::vec3& v) override;
    void Field(const char* name, glm::vec4& v) override;
    void Field(const char* name, glm::quat& v) override;
    void Field(const char* name, glm::bvec3& v) override;
    void Field(const char* name, Prefab& v) override;
    void Field(const char* name, AssetPath& v) override;
    void FieldEnum(const char* name, int& value, const std::vector<std::string>& names) override;
    void FieldReference(const char* name, const ReferenceField& ref) override;
    void FieldAsset(const char* name, const AssetField& asset) override;
    std::size_t BeginList(const char* name, std::size_t currentSize) override;
    void EndList() override;
    void BeginRecord(const char* name) override;
    void EndRecord() override;
    bool reading() const override { return true; }
    [[noreturn]] void Reject(const char* name, const std::string& problem) override;
    using FieldVisitor::Field;

    // Reads a number that a float can hold; throws otherwise.
    static float ReadFloat(const nlohmann::json& value, const std::string& file,
                           const std::string& pointer);
    // Reads `count` numbers from a JSON array (exactly that many) into `out`; throws otherwise.
    static void ReadNumbers(const nlohmann::json& value, float* out, int count,
                            const std::string& file, const std::string& pointer);

private:
    struct Frame {
        const nlohmann::json* node;  // null: absent from the data (fields keep their values)
        std::string pointer;
        std::size_t next = 0;                 // next element of an array
        std::vector<std::string> fieldNames;  // fields visited in an object, for messages
    };
    static Frame MakeFrame(const nlohmann::json* node, std::string pointer) {
        Frame f;
        f.node = node;
        f.pointer = std::move(pointer);
        return f;
    }
    // The JSON value for the field `name` in the current frame, or null when absent; `pointer`
    // receives its location.
    const nlohmann::json* Take(const char* name, std::string& pointer);
    [[noreturn]] void Fail(const std::string& pointer, const std::string& problem) const;
    // Null or "" stands for "none" in a field, but not as an element of a list.
    void RejectNullElement(const std::string& pointer, const std::string& expected) const;
    void CheckFrameKeys(const Frame& frame, std::string_view owner,
                        std::initializer_list<std::string_view> ignored) const;

    std::string _file;
    const Handlers* _handlers;
    std::vector<Frame> _frames;
};

}  // namespace engine
