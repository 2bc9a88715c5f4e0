#pragma once
#include <string>

#include "GameEx/Foundations/Name.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

class GameObject;
class PropertyParam;

// The record that game objects act on one another with. Messages come from MessagePool and are
// held through engine::Ptr<Message>; when the last holder lets go the message returns to the
// pool, so a receiver may keep a message (or its payload) as long as it holds it.
class Message {
public:
    static constexpr int N_DIRECT = 1;  // the receiver's own handlers only
    static constexpr int N_TUNNEL = 2;  // also every component, recursively
    // Marks a field as not filled in; distinct from nil and from anything a sender passes.
    static const engine::Value T_NO_VALUE;

    // A new message with the defaults below (the same as MessagePool::get_free()).
    static engine::Ptr<Message> create();

    Name s_name;                          // empty until filled in
    engine::Value x_param = T_NO_VALUE;
    engine::Value c_sender = T_NO_VALUE;  // the sending game object
    int e_transmit = N_DIRECT;
    bool n_handled = false;
    engine::Value x_result;

    // Names, payload and sender back to T_NO_VALUE, transmission direct; the handled flag and
    // the result stay.
    void reset();

    // The sender as a game object, or null.
    GameObject* sender() const;
    // The payload of "get" and "set", or null for any other payload.
    PropertyParam* property() const;

    void retain() { ++refs_; }
    void release();
    int reference_count() const { return refs_; }

    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

private:
    friend class MessagePool;
    Message() = default;
    ~Message() = default;
    void clear_for_reuse();
    int refs_ = 1;
};
