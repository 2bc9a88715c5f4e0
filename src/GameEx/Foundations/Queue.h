#pragma once
#include "GameEx/Foundations/List.h"

// First in, first out.
class Queue {
public:
    void inQueue(const engine::Value& element) { list_.pushBack(element); }
    // The oldest element, taken out; nil when empty.
    engine::Value deQueue();
    std::size_t size() const { return list_.getSize(); }
    void clear() { list_.clear(); }

private:
    List list_;
};
