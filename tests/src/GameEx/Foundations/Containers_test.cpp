/*
 * Checks the containers that hold script values, and the event dispatcher. Array counts positions
 * from 1, List is walked by node, and both report insertions and removals through optional
 * callbacks. Queue and Stack differ in which end they take from and answer nil when empty. The
 * dispatcher calls listeners at once or stores the event until popCachedEvent delivers it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameEx/Foundations/Array.h"
#include "GameEx/Foundations/EventDispatcher.h"
#include "GameEx/Foundations/List.h"
#include "GameEx/Foundations/Queue.h"
#include "GameEx/Foundations/Stack.h"

using engine::Value;

namespace {
// Turns values into text so that a whole sequence can be compared in one check and a mismatch
// prints readably.
std::vector<std::string> texts(const std::vector<Value>& values) {
    std::vector<std::string> out;
    for (const auto& v : values) out.push_back(v.describe());
    return out;
}
}  // namespace

TEST(Array, PositionsShiftAndCallbacksSeeEveryElement) {
    std::vector<Value> inserted, removed;
    Array a([&](const Value& v) { inserted.push_back(v); }, [&](const Value& v) { removed.push_back(v); });
    a.pushBack(2);
    a.pushFront(1);
    a.pushBack(4);
    a.insertBefore(3, 3);
    a.insertAfter(4, 5);
    EXPECT_EQ(a.remove(2), Value(2));
    EXPECT_EQ(a.get(2), Value(3));
    EXPECT_TRUE(a.removeData(5));
    a.popFront();
    EXPECT_EQ(a.getFront(), Value(3));
    EXPECT_EQ(a.getBack(), Value(4));
    // Two elements are left, so position 4 is out of range, and 0 is never a position. Neither
    // refused call reaches a callback, as the lists below show.
    EXPECT_THROW(a.insertBefore(4, 9), std::logic_error);
    EXPECT_THROW(a.remove(0), std::logic_error);

    // The copy keeps its two elements when the source is cleared, and making it reports no
    // insertion.
    Array b = a.copy();
    a.clear();
    EXPECT_EQ(a.getSize(), 0u);
    EXPECT_EQ(b.getSize(), 2u);
    EXPECT_EQ(texts(inserted), (std::vector<std::string>{"2", "1", "4", "3", "5"}));
    EXPECT_EQ(texts(removed), (std::vector<std::string>{"2", "5", "1", "3", "4"}));
}

TEST(Array, WalkStopsAtTheFirstGap) {
    Array a;
    // The nil at position 3 ends the walk, although it and the 4 behind it still count towards the
    // size.
    for (Value v : {Value(1), Value(2), Value(), Value(4)}) a.pushBack(v);
    std::vector<std::size_t> seen;
    a.iterate([&](std::size_t pos, const Value&) { seen.push_back(pos); });
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(a.getSize(), 4u);
}

TEST(List, LinkedRingWithCallbacks) {
    std::vector<Value> removed;
    List l(nullptr, [&](const Value& v) { removed.push_back(v); });
    l.pushBack("b");
    l.pushFront("a");
    auto* d = l.pushBack("d");
    l.insertBefore(d, "c");
    for (auto* n = l.begin(); n != l.finish(); n = l.next(n))
        if (List::getData(n) == Value("b")) n = l.remove(n);
    std::vector<Value> seen;
    l.iterate([&](auto*, const Value& v) { seen.push_back(v); });
    EXPECT_EQ(texts(seen), (std::vector<std::string>{"a", "c", "d"}));
    // A value that is not there answers false and fires no callback.
    EXPECT_FALSE(l.removeData("zz"));
    l.clear();
    EXPECT_TRUE(l.getFront().is_nil());
    EXPECT_EQ(texts(removed), (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST(QueueAndStack, OrderOfTakingOut) {
    Queue q;
    Stack s;
    for (int i = 1; i <= 3; ++i) {
        q.inQueue(i);
        s.push(i);
    }
    EXPECT_EQ(q.deQueue(), Value(1));
    EXPECT_EQ(s.pop(), Value(3));
    EXPECT_EQ(q.size(), 2u);
    EXPECT_EQ(s.size(), 2u);
    q.clear();
    EXPECT_TRUE(q.deQueue().is_nil());
    s.pop();
    s.pop();
    EXPECT_TRUE(s.pop().is_nil());
}

TEST(EventDispatcher, ImmediateAndCachedEvents) {
    EventDispatcher d;
    std::vector<std::string> log;
    const Value target("panel");
    // The target is passed to the callback as its first argument and is also the key for removing
    // its listeners together.
    d.addEventListener("tap", [&](const Value& t, const Value& p) { log.push_back(t.describe() + ":" + p.describe()); },
                       target);
    const auto plain = d.addEventListener("tap", [&](const Value& t, const Value& p) { log.push_back("plain:" + p.describe()); });
    d.fireEvent("tap", 1);
    d.fireEvent("tap", 2, EventDispatcher::Mode::CACHED);
    EXPECT_EQ(log, (std::vector<std::string>{"panel:1", "plain:1"}));
    EXPECT_EQ(d.cachedCount(), 1u);
    // Listeners are looked up when the stored event is popped, not when it was fired. With the
    // panel's gone, only the plain one hears 2.
    d.removeEventListenersForTarget(target);
    EXPECT_TRUE(d.popCachedEvent());
    EXPECT_FALSE(d.popCachedEvent());
    EXPECT_EQ(log.back(), "plain:2");
    d.removeEventListener(plain);
    d.fireEvent("tap", 3);
    EXPECT_EQ(log.size(), 3u);
}

TEST(EventDispatcher, ListenerRemovedByAnEarlierOneIsNotCalled) {
    EventDispatcher d;
    int second_calls = 0;
    // Captured by reference, because the first listener is registered before the second one's id
    // exists.
    EventDispatcher::ListenerId second = 0;
    d.addEventListener("e", [&](const Value&, const Value&) { d.removeEventListener(second); });
    second = d.addEventListener("e", [&](const Value&, const Value&) { ++second_calls; });
    d.fireEvent("e");
    EXPECT_EQ(second_calls, 0);
}
