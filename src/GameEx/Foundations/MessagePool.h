#pragma once
#include <cstddef>
#include <string_view>

#include "GameEx/Foundations/Message.h"

// The one place messages are made. Every request gives a message nobody else holds, with its
// fields as Message documents; messages whose holders all let go are reused.
class MessagePool {
public:
    // Start-up: makes the first messages ahead.
    static void init();
    static void refill(int count);

    // The long form: the caller fills in the fields.
    static engine::Ptr<Message> get_free();
    // The short form: param stays nil when not given, sender T_NO_VALUE.
    static engine::Ptr<Message> get_free_ex(const Name& name, const engine::Value& param = engine::Value(),
                                            int transmit = Message::N_DIRECT,
                                            const engine::Value& sender = Message::T_NO_VALUE);

    // Messages waiting for reuse.
    static std::size_t free_count();

private:
    friend class Message;
    static void give_back(Message* message);
};
