#pragma once
#include "GameEx/Foundations/List.h"

// Last in, first out.
class Stack {
public:
    void push(const engine::Value& element) { list_.pushBack(element); }
    // The newest element, taken out; nil when empty.
    engine::Value pop();
    std::size_t size() const { return list_.getSize(); }

private:
    List list_;
};
