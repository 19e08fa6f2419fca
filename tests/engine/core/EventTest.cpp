// Event<Args...>: subscribe and unsubscribe by (object, member) identity, raising while
// handlers change the list, and receivers destroyed while still subscribed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

using engine::Event;

namespace {

Event<int> g_event;
std::vector<int> g_heard;

struct Listener {
    int id;
    Listener* victim = nullptr;  // unsubscribed by this listener when it hears the event
    bool addLate = false;
    void Hear(int v) {
        g_heard.push_back(id * 100 + v);
        if (victim) g_event.Remove(victim, &Listener::Hear);
        if (addLate) {
            addLate = false;
            g_event.Add(this, &Listener::Hear);
        }
    }
    void Other(int) { g_heard.push_back(-id); }
};

TEST(EventTest, RemoveMatchesReceiverAndMember) {
    g_event.Clear();
    g_heard.clear();
    Listener a{1}, b{2};
    g_event.Add(&a, &Listener::Hear);
    g_event.Add(&a, &Listener::Other);
    g_event.Add(&b, &Listener::Hear);
    g_event.Remove(&a, &Listener::Hear);
    g_event.Raise(7);
    EXPECT_EQ(g_heard, (std::vector<int>{-1, 207}));
    g_event.Remove(&a, &Listener::Hear);  // not subscribed any more: no effect
    EXPECT_EQ(g_event.SubscriberCount(), 2u);
}

TEST(EventTest, RaisingWhileHandlersUnsubscribeAndSubscribe) {
    g_event.Clear();
    g_heard.clear();
    Listener a{1}, b{2}, c{3};
    a.victim = &b;     // a unsubscribes b before b's turn: b is not called in this raise
    c.victim = &c;     // c unsubscribes itself: it was called, later handlers still run
    c.addLate = true;  // and subscribes again: first heard by the next raise
    g_event.Add(&a, &Listener::Hear);
    g_event.Add(&b, &Listener::Hear);
    g_event.Add(&c, &Listener::Hear);
    g_event.Add(&b, &Listener::Other);
    g_event.Raise(1);
    EXPECT_EQ(g_heard, (std::vector<int>{101, 301, -2}));
    g_heard.clear();
    a.victim = nullptr;
    c.victim = nullptr;
    g_event.Raise(2);
    EXPECT_EQ(g_heard, (std::vector<int>{102, -2, 302}));
    EXPECT_FALSE(Event<>().HasSubscribers());
}

// A behaviour that forgets to unsubscribe.
struct Forgetful : engine::Behaviour {
    int heard = 0;
    void Hear(int) { ++heard; }
};

TEST(EventTest, ADestroyedReceiverIsSkippedAndItsSubscriptionNamed) {
    g_event.Clear();
    g_heard.clear();
    engine::Runtime rt;
    auto* gone = engine::GameObject::Create("Gone")->AddComponent<Forgetful>();
    auto* kept = engine::GameObject::Create("Kept")->AddComponent<Forgetful>();
    Listener plain{1};
    g_event.Add(gone, &Forgetful::Hear);
    const int addLine = __LINE__ - 1;
    g_event.Add(kept, &Forgetful::Hear);
    g_event.Add(&plain, &Listener::Hear);
    g_event.Raise(1);
    EXPECT_EQ(gone->heard, 1);
    engine::Destroy(gone->gameObject());
    rt.RunFrame(1.0 / 60);

    std::vector<std::string> errors;
    auto previous = engine::Log::SetSink([&](engine::Log::Level level, std::string_view text) {
        if (level == engine::Log::Level::Error) errors.emplace_back(text);
    });
#ifdef NDEBUG
    g_event.Raise(2);
    g_event.Raise(3);
    engine::Log::SetSink(previous);
    EXPECT_EQ(kept->heard, 3) << "the others are still called";
    EXPECT_EQ(g_heard, (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(g_event.SubscriberCount(), 2u) << "the dead subscription is dropped";
    ASSERT_EQ(errors.size(), 1u) << "reported once";
    const std::string where = "EventTest.cpp:" + std::to_string(addLine);
    EXPECT_NE(errors[0].find("Forgetful"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(where), std::string::npos) << errors[0];
#else
    EXPECT_DEATH(g_event.Raise(2), "Forgetful added at .*EventTest.cpp:" + std::to_string(addLine));
    engine::Log::SetSink(previous);
#endif
    g_event.Clear();
}

}  // namespace
