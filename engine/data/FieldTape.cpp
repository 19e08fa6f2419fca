/*
 * Records a component's fields as a flat list of values and writes them into other components of
 * the same type. Record and Play each build a short-lived visitor over _values and hand it to the
 * component's Fields, which sets the order of the entries. Entries carry no names, so position and
 * type are all that ties them to a field. References are translated by the caller's References
 * object in both directions, so the tape itself knows nothing of hierarchies.
 */
#include "engine/data/FieldTape.h"

#include <cassert>

namespace engine {

// Walks the source and appends every value in visiting order.
class FieldTape::Recorder final : public FieldVisitor {
public:
    Recorder(std::vector<Value>& values, const References& references)
        : _values(values), _references(references) {}
    void Field(const char*, bool& v) override { _values.emplace_back(v); }
    void Field(const char*, int& v) override { _values.emplace_back(v); }
    void Field(const char*, float& v) override { _values.emplace_back(v); }
    void Field(const char*, double& v) override { _values.emplace_back(v); }
    void Field(const char*, std::string& v) override { _values.emplace_back(v); }
    void Field(const char*, glm::vec2& v) override { _values.emplace_back(v); }
    void Field(const char*, glm::vec3& v) override { _values.emplace_back(v); }
    void Field(const char*, glm::vec4& v) override { _values.emplace_back(v); }
    void Field(const char*, glm::quat& v) override { _values.emplace_back(v); }
    void Field(const char*, glm::bvec3& v) override { _values.emplace_back(v); }
    void Field(const char*, Prefab& v) override { _values.emplace_back(v); }
    void Field(const char*, AssetPath& v) override { _values.emplace_back(v); }
    void FieldEnum(const char*, int& v, const std::vector<std::string>&) override {
        _values.emplace_back(v);
    }
    void FieldReference(const char*, const ReferenceField& r) override {
        Object* target = r.get(r.ref);
        // Null never reaches References::Record. It is stored as an empty Target (no object, node
        // -1), so the entry keeps its place.
        _values.emplace_back(target ? _references.Record(target) : Target{});
    }
    void FieldAsset(const char*, const AssetField& a) override {
        _values.emplace_back(a.get(a.ref));
    }
    // The size is stored ahead of the elements, so a list of two strings takes three entries.
    std::size_t BeginList(const char*, std::size_t size) override {
        _values.emplace_back(size);
        return size;
    }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
    bool reading() const override { return false; }
    using FieldVisitor::Field;

private:
    std::vector<Value>& _values;
    const References& _references;
};

// Walks the copy in the same order and assigns the recorded values.
class FieldTape::Player final : public FieldVisitor {
public:
    Player(const std::vector<Value>& values, const References& references)
        : _values(values), _references(references) {}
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
        // Empty Targets are passed on as well, so it is up to the References to turn one into
        // null.
        r.set(r.ref, _references.Play(Next<Target>()));
    }
    void FieldAsset(const char*, const AssetField& a) override {
        a.set(a.ref, Next<std::shared_ptr<DataAsset>>());
    }
    // Returns the recorded size, not the copy's; with reading() true, FieldVisitor resizes the
    // list to it first.
    std::size_t BeginList(const char*, std::size_t) override { return Next<std::size_t>(); }
    void EndList() override {}
    void BeginRecord(const char*) override {}
    void EndRecord() override {}
    bool reading() const override { return true; }
    using FieldVisitor::Field;

private:
    // Reads by position and returns a reference into the tape, which stays unchanged and can be
    // played again.
    template <class T>
    const T& Next() {
        assert(_next < _values.size() && "a tape is played into an object of another type");
        const T* v = std::get_if<T>(&_values[_next++]);
        assert(v && "a tape is played into an object of another type");
        return *v;
    }

    const std::vector<Value>& _values;
    const References& _references;
    // Lives in the player and not in the tape, so Play can be const and each call starts from the
    // first entry.
    std::size_t _next = 0;
};

void FieldTape::Record(Component& from, const References& references) {
    // Clearing lets one tape serve several components in turn; otherwise the new values would
    // follow the old ones and Play would read the old.
    _values.clear();
    Recorder recorder(_values, references);
    from.Fields(recorder);
}

void FieldTape::Play(Component& into, const References& references) const {
    Player player(_values, references);
    into.Fields(player);
    // Comes after the last field, so the component has its own data complete here, though other
    // components of the same copy may still wait for theirs.
    into.OnDataLoaded();
}

}  // namespace engine
