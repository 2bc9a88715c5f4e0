#pragma once
#include <functional>

#include "engine/base/Value.h"

// A doubly linked ring around a head node that holds no element, with nodes made afresh. The
// optional callbacks see every element inserted and every one removed or cleared.
class List {
public:
    using Callback = std::function<void(const engine::Value&)>;
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        engine::Value data;
    };

    explicit List(Callback on_insert = nullptr, Callback on_remove = nullptr);
    ~List();
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    Node* pushBack(const engine::Value& element) { return insertBefore(&head_, element); }
    Node* pushFront(const engine::Value& element) { return insertAfter(&head_, element); }
    Node* insertBefore(Node* node, const engine::Value& element) { return link(node->prev, node, element); }
    Node* insertAfter(Node* node, const engine::Value& element) { return link(node, node->next, element); }
    // Unlinks and frees the node; answers the node before it, from which a walk goes on.
    Node* remove(Node* node);
    bool removeData(const engine::Value& element);
    void popFront();
    void popBack();
    void clear();

    std::size_t getSize() const { return size_; }
    engine::Value getFront() const { return size_ ? head_.next->data : engine::Value(); }
    engine::Value getBack() const { return size_ ? head_.prev->data : engine::Value(); }

    Node* begin() const { return head_.next; }
    Node* next(Node* node) const { return node->next; }
    Node* finish() const { return const_cast<Node*>(&head_); }
    static const engine::Value& getData(Node* node) { return node->data; }
    // Calls f(node, element) from front to back.
    template <class F>
    void iterate(F&& f) const {
        for (Node* n = head_.next; n != &head_;) {
            Node* next = n->next;
            f(n, n->data);
            n = next;
        }
    }

private:
    Node* link(Node* prev, Node* next, const engine::Value& element);

    Node head_;
    std::size_t size_ = 0;
    Callback on_insert_, on_remove_;
};
