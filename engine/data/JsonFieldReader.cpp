/*
 * Fills C++ fields from a JSON tree while an object's fields are visited one by one. A stack of
 * frames tracks the position: the bottom frame is the object given to the constructor, and
 * BeginList and BeginRecord push a frame that EndList and EndRecord pop, so these calls must pair
 * up. Field methods get their JSON value through Take, which returns null for an absent value, and
 * the field is then left as it was. A value of the wrong shape ends in a thrown DataError carrying
 * the file and JSON pointer. Unknown keys can be found only after the fields were visited, because
 * the visits themselves record the known names.
 */
#include "engine/data/JsonFieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/DataError.h"

namespace engine {

using nlohmann::json;

namespace {

// Puts the separator before each entry but the first, so {"a", "b"} gives "a, b" and an empty list
// gives "".
std::string JoinNames(const std::vector<std::string>& names) {
    std::string s;
    for (std::size_t i = 0; i < names.size(); ++i) s += (i ? ", " : "") + names[i];
    return s;
}

// Accepts both letter cases; -1 marks a character that is no hex digit, which the caller must test
// before combining digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" -> colour; false when malformed.
bool ParseHexColour(const std::string& s, glm::vec4& out) {
    // The two allowed lengths also guarantee that the digits after '#' come in pairs, so s[i + 1]
    // below stays inside the string. A short form such as "#F80" is refused.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so a colour with six digits is opaque.
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // Maps 0..255 to 0..1: in "#FF8000" the pair "80" is 8 * 16 + 0 = 128, giving about 0.502.
        c[k] = float(hi * 16 + lo) / 255.0f;
    }
    // Written only once all digits have parsed, so a malformed string leaves the caller's colour
    // unchanged.
    out = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
}

const char* NumbersText(int count) {
    switch (count) {
        case 2:
            return "expected an array of 2 numbers";
        case 3:
            return "expected an array of 3 numbers";
        default:
            return "expected an array of 4 numbers";
    }
}

}  // namespace

// Keeps the address of `object` and the `handlers` pointer without copying either, so the handlers
// too must stay alive while fields are read.
JsonFieldReader::JsonFieldReader(const json& object, std::string file, std::string pointer,
                                 const Handlers* handlers)
    : _file(std::move(file)), _handlers(handlers) {
    // Has relies on this check: the bottom frame's node is never null and is an object.
    if (!object.is_object()) Fail(pointer, "expected an object");
    _frames.push_back(MakeFrame(&object, std::move(pointer)));
}

// Does not return. Callers depend on that and go on to use the value as if the check before had
// passed.
void JsonFieldReader::Fail(const std::string& pointer, const std::string& problem) const {
    throw DataError(_file, pointer, problem);
}

void JsonFieldReader::RejectNullElement(const std::string& pointer,
                                        const std::string& expected) const {
    // "None" means something for a field, but an empty entry in a list only leaves a hole that
    // the code using the list would trip over.
    const json* container = _frames.back().node;
    // Take pushes no frame, so the back frame is still the container of the value just taken.
    // Inside an object this returns normally and the caller goes on to store "none".
    if (container && container->is_array())
        Fail(pointer, "expected " + expected + ", not an empty entry (a list holds no nulls)");
}

// Looks at the bottom frame, so the answer concerns the top object even while a nested list or
// record is being read.
bool JsonFieldReader::Has(std::string_view key) const {
    const Frame& top = _frames.front();
    return top.node->contains(key);
}

const json* JsonFieldReader::Take(const char* name, std::string& pointer) {
    Frame& f = _frames.back();
    // A null node means that the enclosing list or record was absent, so everything visited inside
    // it counts as absent too.
    if (!f.node) return nullptr;
    if (f.node->is_array()) {
        // List elements are visited in order with no name.
        std::size_t i = f.next++;
        // Visiting more elements than the array holds gives null, and the extra ones keep their
        // values.
        if (i >= f.node->size()) return nullptr;
        pointer = DataError::Pointer(f.pointer, i);
        return &(*f.node)[i];
    }
    if (!name) return nullptr;
    // Recorded before the lookup, so that a field missing from the data still appears in the list
    // of valid names in an unknown-key message.
    f.fieldNames.emplace_back(name);
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    pointer = DataError::Pointer(f.pointer, name);
    return &*it;
}

// Compares the keys present in the data with the names visited in this frame plus `ignored`, and
// throws at the first one in neither. Absent nodes and arrays have no keys to check.
void JsonFieldReader::CheckFrameKeys(const Frame& frame, std::string_view owner,
                                     std::initializer_list<std::string_view> ignored) const {
    if (!frame.node || !frame.node->is_object()) return;
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        const std::string& key = it.key();
        bool known = false;
        for (std::string_view k : ignored) known = known || k == key;
        for (const std::string& k : frame.fieldNames) known = known || k == key;
        if (known) continue;
        std::string problem = "unknown field";
        if (!owner.empty()) problem += " of " + std::string(owner);
        problem += frame.fieldNames.empty() ? " (it has no data fields)"
                                            : " (its fields: " + JoinNames(frame.fieldNames) + ")";
        Fail(DataError::Pointer(frame.pointer, key), problem);
    }
}

// Call it after the fields have been visited; before that no name is recorded and any key outside
// `ignored` would be reported. Nested records are checked by EndRecord instead.
void JsonFieldReader::CheckUnknownKeys(std::string_view owner,
                                       std::initializer_list<std::string_view> ignored) {
    CheckFrameKeys(_frames.front(), owner, ignored);
}

// -- scalars ----------------------------------------------------------------------------------

void JsonFieldReader::Field(const char* name, bool& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (!j->is_boolean()) Fail(p, "expected true or false");
    v = j->get<bool>();
}

void JsonFieldReader::Field(const char* name, int& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_number_integer()) {
        // Non-negative integers may be stored unsigned, and are compared as such:
        // 18446744073709551615 read as a signed 64-bit value would turn into -1 and pass the range
        // test.
        if (j->is_number_unsigned()) {
            auto u = j->get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<int>::max()))
                Fail(p, "expected an integer from -2147483648 to 2147483647");
            v = int(u);
            return;
        }
        auto i = j->get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            Fail(p, "expected an integer from -2147483648 to 2147483647");
        v = int(i);
        return;
    }
    if (j->is_number_float()) {
        double d = j->get<double>();
        // Whole numbers written as floats are accepted: 3.0 or 1e3 pass, 3.5 falls through to the
        // error. The range is tested before the cast because converting an out-of-range double to
        // int is undefined.
        if (std::floor(d) == d && std::abs(d) <= 2147483647.0) {
            v = int(d);
            return;
        }
    }
    Fail(p, "expected an integer");
}

void JsonFieldReader::Field(const char* name, float& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    v = ReadFloat(*j, _file, p);
}

void JsonFieldReader::Field(const char* name, double& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (!j->is_number()) Fail(p, "expected a number");
    v = j->get<double>();
}

void JsonFieldReader::Field(const char* name, std::string& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (!j->is_string()) Fail(p, "expected a string");
    v = j->get<std::string>();
}

float JsonFieldReader::ReadFloat(const json& value, const std::string& file,
                                 const std::string& pointer) {
    if (!value.is_number()) throw DataError(file, pointer, "expected a number");
    // Beyond the float's range the conversion would be undefined.
    const double d = value.get<double>();
    // The negated comparison also catches NaN, for which `<=` is false.
    if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
        throw DataError(file, pointer, "expected a number from -3.4e38 to 3.4e38");
    return float(d);
}

void JsonFieldReader::ReadNumbers(const json& value, float* out, int count, const std::string& file,
                                  const std::string& pointer) {
    // The length must match exactly; this is tested before anything is written to `out`.
    if (!value.is_array() || value.size() != std::size_t(count))
        throw DataError(file, pointer, NumbersText(count));
    // Elements are stored as they are read, so [1, "x", 3] sets the first one and then throws with
    // the pointer of element 1.
    for (int i = 0; i < count; ++i) {
        out[i] =
            ReadFloat(value[std::size_t(i)], file, DataError::Pointer(pointer, std::size_t(i)));
    }
}

void JsonFieldReader::Field(const char* name, glm::vec2& v) {
    std::string p;
    if (const json* j = Take(name, p)) ReadNumbers(*j, &v.x, 2, _file, p);
}

void JsonFieldReader::Field(const char* name, glm::vec3& v) {
    std::string p;
    if (const json* j = Take(name, p)) ReadNumbers(*j, &v.x, 3, _file, p);
}

// Takes a hex string, three numbers or four numbers. The shape is checked here first so that the
// error names the colour forms rather than a plain array.
void JsonFieldReader::Field(const char* name, glm::vec4& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_string()) {
        if (!ParseHexColour(j->get<std::string>(), v))
            Fail(p, "expected a colour: [r, g, b, a] or \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    if (j->is_array() && j->size() == 3) {
        ReadNumbers(*j, &v.x, 3, _file, p);
        // Three components mean an opaque colour, whatever alpha the field held before.
        v.w = 1.0f;
        return;
    }
    if (!j->is_array() || j->size() != 4)
        Fail(p, "expected a colour: [r, g, b, a] or \"#RRGGBB\" or \"#RRGGBBAA\"");
    ReadNumbers(*j, &v.x, 4, _file, p);
}

void JsonFieldReader::Field(const char* name, glm::quat& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    glm::vec3 euler;
    if (!j->is_array() || j->size() != 3) Fail(p, "expected Euler angles in degrees: [x, y, z]");
    // The angles go into a local first, so a bad element throws before the rotation is touched.
    ReadNumbers(*j, &euler.x, 3, _file, p);
    v = Transform::FromEuler(euler);
}

void JsonFieldReader::Field(const char* name, glm::bvec3& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (!j->is_array() || j->size() != 3) Fail(p, "expected an array of 3 flags (true or false)");
    for (int i = 0; i < 3; ++i) {
        const json& e = (*j)[std::size_t(i)];
        if (!e.is_boolean()) Fail(DataError::Pointer(p, std::size_t(i)), "expected true or false");
        v[i] = e.get<bool>();
    }
}

// Stores the position of the matching name: with names {"Idle", "Run"}, "Run" gives 1. The match
// is case-sensitive, and a numeric index in the data is refused.
void JsonFieldReader::FieldEnum(const char* name, int& value,
                                const std::vector<std::string>& names) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) {
                value = int(i);
                return;
            }
        Fail(p, "expected one of " + JoinNames(names) + ", not \"" + s + "\"");
    }
    Fail(p, "expected one of " + JoinNames(names));
}

// -- references and assets ---------------------------------------------------------------------

void JsonFieldReader::FieldReference(const char* name, const ReferenceField& ref) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_null()) {
        RejectNullElement(p, std::string("a reference to a ") + ref.targetType);
        ref.set(ref.ref, nullptr);
        return;
    }
    if (!j->is_string())
        Fail(p, std::string("expected a reference to a ") + ref.targetType +
                    " (a path such as \"Child/Grandchild#Type\") or null");
    if (!_handlers || !_handlers->reference)
        Fail(p, "object references are only allowed in templates and scenes");
    // For a non-null reference nothing is set here; the handler receives the text, the field and
    // the location, and takes over from there.
    _handlers->reference(j->get<std::string>(), ref, p);
}

void JsonFieldReader::Field(const char* name, Prefab& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    // Null and "" both clear the field, except as a list element, where RejectNullElement throws.
    if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
        RejectNullElement(p, "a template path");
        v = Prefab{};
        return;
    }
    if (!j->is_string()) Fail(p, "expected a template path (such as \"templates/Orc\") or null");
    const std::string& text = j->get_ref<const std::string&>();
    // A handler replaces the whole default path below: it gets the text as written, not
    // normalised, and the checks for cycles and existence are not made here.
    if (_handlers && _handlers->prefab) {
        v = _handlers->prefab(text, p);
        return;
    }
    std::string path, problem;
    if (!Assets::NormalizePath(text, path, problem)) Fail(p, problem);
    // Must come before LoadTemplate: a template that is still being loaded and is reached again
    // through its own fields would otherwise be loaded again from inside its own load.
    if (std::string chain = Assets::LoadingChain(path); !chain.empty())
        Fail(p, "template \"" + path + "\" refers back to itself (" + chain + ")");
    if (!Assets::Exists(path))
        Fail(p, "no template \"" + path + "\" (" + Assets::DisplayName(path + ".json") +
                    " not found)");
    v = Assets::LoadTemplate(path);
}

void JsonFieldReader::Field(const char* name, AssetPath& v) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
        RejectNullElement(p, "an asset path");
        v.path.clear();
        return;
    }
    if (!j->is_string()) Fail(p, "expected an asset path (a string) or null");
    const std::string& text = j->get_ref<const std::string&>();
    std::string path, problem;
    if (!Assets::NormalizePath(text, path, problem)) Fail(p, problem);
    // Only the normalised path is stored; nothing is loaded and the asset's existence is not
    // checked.
    v.path = path;
}

void JsonFieldReader::FieldAsset(const char* name, const AssetField& asset) {
    std::string p;
    const json* j = Take(name, p);
    if (!j) return;
    if (j->is_null() || (j->is_string() && j->get_ref<const std::string&>().empty())) {
        RejectNullElement(p, std::string("the path of a ") + asset.assetType + " asset");
        asset.set(asset.ref, nullptr);
        return;
    }
    if (!j->is_string())
        Fail(p, std::string("expected the path of a ") + asset.assetType + " asset or null");
    const std::string& text = j->get_ref<const std::string&>();
    std::shared_ptr<DataAsset> loaded;
    if (_handlers && _handlers->asset) {
        loaded = _handlers->asset(text, asset, p);
    } else {
        std::string path, problem;
        if (!Assets::NormalizePath(text, path, problem)) Fail(p, problem);
        if (std::string chain = Assets::LoadingChain(path); !chain.empty())
            Fail(p, "asset \"" + path + "\" refers back to itself (" + chain + ")");
        if (!Assets::Exists(path))
            Fail(p, std::string("no ") + asset.assetType + " asset \"" + path + "\" (" +
                        Assets::DisplayName(path + ".json") + " not found)");
        loaded = Assets::LoadDataAsset(path, asset);
    }
    // The setter decides whether the asset fits the field's type. Reading the field back shows the
    // result: an asset was loaded but the field is empty, so it was of another type.
    asset.set(asset.ref, loaded);
    if (loaded && !asset.get(asset.ref))
        Fail(p, std::string("expected a ") + asset.assetType + " asset; \"" + text +
                    "\" holds another type");
}

// -- lists and records --------------------------------------------------------------------------

std::size_t JsonFieldReader::BeginList(const char* name, std::size_t currentSize) {
    std::string p;
    const json* j = Take(name, p);
    // A frame is pushed even for an absent list, so that EndList has one to pop and the element
    // visits find a null node.
    if (!j) {
        // Absent: the list keeps its elements and they keep their values.
        _frames.push_back(MakeFrame(nullptr, ""));
        return currentSize;
    }
    if (!j->is_array()) Fail(p, "expected an array");
    _frames.push_back(MakeFrame(j, p));
    return j->size();
}

void JsonFieldReader::EndList() {
    _frames.pop_back();
}

// Inside a list, Take ignores the name and hands out the next element, which is how lists of
// records are read. An absent record gets a null frame, so its fields keep their values.
void JsonFieldReader::BeginRecord(const char* name) {
    std::string p;
    const json* j = Take(name, p);
    if (j && !j->is_object()) Fail(p, "expected an object");
    _frames.push_back(MakeFrame(j, p));
}

void JsonFieldReader::EndRecord() {
    // Checked before the pop, while the frame still holds the names visited in this record. No
    // owner is passed, so the message names no type.
    CheckFrameKeys(_frames.back(), "", {});
    _frames.pop_back();
}

// Lets the visiting code refuse a value by its own rules; the location is built from the current
// frame and `name`, without taking a value.
void JsonFieldReader::Reject(const char* name, const std::string& problem) {
    Fail(DataError::Pointer(_frames.back().pointer, name), problem);
}

}  // namespace engine
