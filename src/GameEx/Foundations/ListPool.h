#pragma once
#include <memory>
#include <optional>

#include "GameEx/Foundations/DataObjectPool.h"

// A doubly linked ring around a head node that holds no element; its nodes come from a
// DataObjectPool, so steady use allocates nothing. A removed node keeps its links until it is
// handed out again, so a walk may go on from the node that remove() answers.
template <class T>
class ListPool {
public:
    struct Node {
        Node* next = nullptr;
        Node* prev = nullptr;
        T data{};
    };

    ListPool() {
        head_.next = head_.prev = &head_;
        nodePool_.init({}, 100, 100, 10);
    }
    ~ListPool() {
        for (Node* n = head_.next; n != &head_;) {
            Node* next = n->next;
            delete n;
            n = next;
        }
    }
    ListPool(const ListPool&) = delete;
    ListPool& operator=(const ListPool&) = delete;

    Node* pushBack(T element) { return insertBefore(&head_, std::move(element)); }
    Node* pushFront(T element) { return insertAfter(&head_, std::move(element)); }

    Node* insertBefore(Node* node, T element) { return link(node->prev, node, std::move(element)); }
    Node* insertAfter(Node* node, T element) { return link(node, node->next, std::move(element)); }

    // Unlinks the node and answers the node before it.
    Node* remove(Node* node) {
        Node* prev = node->prev;
        prev->next = node->next;
        node->next->prev = prev;
        --size_;
        nodePool_.recycle(std::unique_ptr<Node>(node));
        return prev;
    }

    bool removeData(const T& element) {
        for (Node* n = head_.next; n != &head_; n = n->next) {
            if (n->data == element) {
                remove(n);
                return true;
            }
        }
        return false;
    }

    void popFront() {
        if (size_ > 0) remove(head_.next);
    }
    void popBack() {
        if (size_ > 0) remove(head_.prev);
    }
    void clear() {
        while (size_ > 0) remove(head_.next);
    }

    std::size_t getSize() const { return size_; }
    std::optional<T> getFront() const { return size_ ? std::optional<T>(head_.next->data) : std::nullopt; }
    std::optional<T> getBack() const { return size_ ? std::optional<T>(head_.prev->data) : std::nullopt; }

    // Walking: for (n = begin(); n != finish(); n = next(n)) getData(n).
    Node* begin() const { return head_.next; }
    Node* next(Node* node) const { return node->next; }
    Node* finish() const { return const_cast<Node*>(&head_); }
    static T& getData(Node* node) { return node->data; }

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
    Node* link(Node* prev, Node* next, T element) {
        std::unique_ptr<Node> owned = nodePool_.getFree();
        Node* n = owned.release();
        n->data = std::move(element);
        n->prev = prev;
        n->next = next;
        prev->next = n;
        next->prev = n;
        ++size_;
        return n;
    }

    Node head_;
    std::size_t size_ = 0;
    DataObjectPool<Node> nodePool_;
};
