/*
 * Closes the ring through the head node, so linking and unlinking need no case for an empty list
 * or an end. Both keep the count and run the callbacks after the ring is whole again.
 */
#include "GameEx/Foundations/List.h"

List::List(Callback on_insert, Callback on_remove)
    : on_insert_(std::move(on_insert)), on_remove_(std::move(on_remove)) {
    head_.next = head_.prev = &head_;
}

// Frees the nodes directly, so on_remove_ is not called for elements still listed.
List::~List() {
    for (Node* n = head_.next; n != &head_;) {
        Node* next = n->next;
        delete n;
        n = next;
    }
}

List::Node* List::link(Node* prev, Node* next, const engine::Value& element) {
    Node* n = new Node{next, prev, element};
    prev->next = n;
    next->prev = n;
    ++size_;
    if (on_insert_) on_insert_(element);
    return n;
}

List::Node* List::remove(Node* node) {
    Node* prev = node->prev;
    prev->next = node->next;
    node->next->prev = prev;
    --size_;
    // Moved out before the delete, so the callback can still read the element.
    const engine::Value gone = std::move(node->data);
    delete node;
    if (on_remove_) on_remove_(gone);
    return prev;
}

bool List::removeData(const engine::Value& element) {
    for (Node* n = head_.next; n != &head_; n = n->next) {
        if (n->data == element) {
            remove(n);
            return true;
        }
    }
    return false;
}

void List::popFront() {
    if (size_) remove(head_.next);
}

void List::popBack() {
    if (size_) remove(head_.prev);
}

void List::clear() {
    while (size_) remove(head_.next);
}
