/*
 * Copies an object's fields by way of a tape of variant values. The recorder goes through the
 * source's Fields list and appends an entry for each value, list size, reference or asset; the
 * player goes through the copy's list and takes the entries back by position, without looking at
 * names. Both share the one tape in FieldCopier::Tape, so the source must be recorded in full
 * before the copy is played, and both lists must give the same types in the same order.
 */
#include "engine/data/FieldCopier.h"

#include <cassert>
#include <string>
#include <variant>
#include <vector>

namespace engine {

namespace {

using Value =
    std::variant<bool, int, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat,
                 glm::bvec3, Prefab, AssetPath, Object*, std::shared_ptr<DataAsset>, std::size_t>;

// Walks the source and appends every value in visiting order.
class Recorder final : public FieldVisitor {
public:
    explicit Recorder(std::vector<Value>& tape) : _tape(tape) {}
    void Field(const char*, bool& v) override { _tape.emplace_back(v); }
    void Field(const char*, int& v) override { _tape.emplace_back(v); }
    void Field(const char*, float& v) override { _tape.emplace_back(v); }
    void Field(const char*, double& v) override { _tape.emplace_back(v); }
    void Field(const char*, std::string& v) override { _tape.emplace_back(v); }
    void Field(const char*, glm::vec2& v) override { _tape.emplace_back(v); }
    void Field(const char*, glm::vec3& v) override { _tape.emplace_back(v); }
    void Field(const char*, glm::vec4& v) override { _tape.emplace_back(v); }
    void Field(const char*, glm::quat& v) override { _tape.emplace_back(v); }
    void Field(const char*, glm::bvec3& v) override { _tape.emplace_back(v); }
    void Field(const char*, Prefab& v) override { _tape.emplace_back(v); }
    void Field(const char*, AssetPath& v) override { _tape.emplace_back(v); }
    void FieldEnum(const char*, int& v, const std::vector<std::string>&) override {
        _tape.emplace_back(v);
    }
    void FieldReference(const char*, const ReferenceField& r) override {
        // Null is recorded too, so an unset reference still takes up its place and the later
        // entries stay aligned.
        _tape.emplace_back(r.get(r.ref));
    }
    void FieldAsset(const char*, const AssetField& a) override { _tape.emplace_back(a.get(a.ref)); }
    // The size goes ahead of the elements, so that the player knows the length before it meets
    // them. A list of three ints becomes four entries: the size 3, then the values.
    std::size_t BeginList(const char*, std::size_t size) override {
        _tape.emplace_back(size);
        return size;
    }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
    bool reading() const override { return false; }
    using FieldVisitor::Field;

private:
    std::vector<Value>& _tape;
};

// Walks the copy in the same order and assigns the recorded values.
class Player final : public FieldVisitor {
public:
    Player(const std::vector<Value>& tape, const FieldCopier::Remap& remap)
        : _tape(tape), _remap(remap) {}
    void Field(const char*, bool& v) override { v = Next<bool>(); }
    void Field(const char*, int& v) override { v = Next<int>(); }
    void Field(const char*, float& v) override { v = Next<float>(); }
    void Field(const char*, double& v) override { v = Next<double>(); }
    void Field(const char*, std::string& v) override { v = Next<std::string>(); }
    void Field(const char*, glm::vec2& v) override { v = Next<glm::vec2>(); }
    void Field(const char*, glm::vec3& v) override { v = Next<glm::vec3>(); }
    void Field(const char*, glm::vec4& v) override { v = Next<glm::vec4>(); }
    void Field(const char*, glm::quat& v) override { v = Next<glm::quat>(); }
    void Field(const char*, glm::bvec3& v) override { v = Next<glm::bvec3>(); }
    void Field(const char*, Prefab& v) override { v = Next<Prefab>(); }
    void Field(const char*, AssetPath& v) override { v = Next<AssetPath>(); }
    void FieldEnum(const char*, int& v, const std::vector<std::string>&) override {
        v = Next<int>();
    }
    void FieldReference(const char*, const ReferenceField& r) override {
        Object* target = Next<Object*>();
        // Null skips the lookup but is still assigned, which clears whatever reference the copy
        // held.
        if (target) {
            auto it = _remap.find(target);
            if (it != _remap.end()) target = it->second;
        }
        r.set(r.ref, target);
    }
    void FieldAsset(const char*, const AssetField& a) override {
        // The handle is shared: source and copy then point at the same asset object.
        a.set(a.ref, Next<std::shared_ptr<DataAsset>>());
    }
    // The copy's current size is ignored. Since reading() is true, FieldVisitor resizes the list
    // to the returned size before it visits the elements.
    std::size_t BeginList(const char*, std::size_t) override { return Next<std::size_t>(); }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
    bool reading() const override { return true; }
    using FieldVisitor::Field;

private:
    // Takes the entry at the cursor and moves on. T has to be the exact alternative recorded
    // there: get_if gives null for an int where a float is asked for.
    template <class T>
    const T& Next() {
        assert(_next < _tape.size() && "copied objects list different fields");
        const T* v = std::get_if<T>(&_tape[_next++]);
        assert(v && "copied objects list different fields");
        return *v;
    }
    const std::vector<Value>& _tape;
    const FieldCopier::Remap& _remap;
    // Is never rewound, so a Player goes through its tape once.
    std::size_t _next = 0;
};

}  // namespace

struct FieldCopier::Tape {
    // Declared ahead of the two visitors, because both bind a reference to it and members are
    // constructed in this order.
    std::vector<Value> values;
    Recorder recorder{values};
    Player player;
    explicit Tape(const Remap& remap) : player(values, remap) {}
};

// The remap is kept by reference and must outlive the playing.
FieldCopier::FieldCopier(const Remap& remap) : _tape(std::make_unique<Tape>(remap)) {}
FieldCopier::~FieldCopier() = default;
FieldVisitor& FieldCopier::recorder() {
    return _tape->recorder;
}
FieldVisitor& FieldCopier::player() {
    return _tape->player;
}

}  // namespace engine
