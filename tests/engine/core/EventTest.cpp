// Event<Args...>: subscribe and unsubscribe by (object, member) identity, and raising while
// handlers change the list.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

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

}  // namespace
