// MemberKey: the identity of a (receiver, member function) pair, comparable byte for byte, so
// that a subscription or a scheduled call can be removed by naming the same pair again.
#pragma once

#include <cstring>

namespace engine {

struct MemberKey {
    const void* receiver = nullptr;
    alignas(void*) unsigned char member[2 * sizeof(void*)] = {};

    template <class M>
    static MemberKey Of(const void* receiver, M memberPointer) {
        static_assert(sizeof(M) <= sizeof(member), "member pointer too large");
        MemberKey k;
        k.receiver = receiver;
        std::memcpy(k.member, &memberPointer, sizeof(M));
        return k;
    }
    template <class M>
    M As() const {
        M m;
        std::memcpy(&m, member, sizeof(M));
        return m;
    }
    bool operator==(const MemberKey& o) const {
        return receiver == o.receiver && std::memcmp(member, o.member, sizeof(member)) == 0;
    }
};

}  // namespace engine
