/*
 * Keeps idle messages on one free list and hands out the one listed last. get_free() allocates
 * when the list is empty, and Message::release() brings a message back through give_back().
 */
#include "GameEx/Foundations/MessagePool.h"

#include <vector>

namespace {
constexpr std::size_t kKeepAtMost = 1024;

// Never destroyed: messages may come back during static destruction.
std::vector<Message*>& free_list() {
    static auto* list = new std::vector<Message*>();
    return *list;
}
}  // namespace

void MessagePool::init() { refill(100); }

void MessagePool::refill(int count) {
    auto& list = free_list();
    // The count is added to the list, not a level to reach: with 1000 idle messages, refill(100)
    // stops after 24.
    for (int i = 0; i < count && list.size() < kKeepAtMost; ++i) list.push_back(new Message());
}

engine::Ptr<Message> MessagePool::get_free() {
    auto& list = free_list();
    Message* m;
    if (list.empty()) {
        m = new Message();
    } else {
        m = list.back();
        list.pop_back();
        // A message that came back was released down to 0; it restarts at the 1 that a new Message
        // has.
        m->refs_ = 1;
    }
    return engine::Ptr<Message>::adopt(m);
}

engine::Ptr<Message> MessagePool::get_free_ex(const Name& name, const engine::Value& param, int transmit,
                                              const engine::Value& sender) {
    engine::Ptr<Message> m = get_free();
    m->s_name = name;
    m->x_param = param;
    m->e_transmit = transmit;
    m->c_sender = sender;
    return m;
}

std::size_t MessagePool::free_count() { return free_list().size(); }

void MessagePool::give_back(Message* message) {
    // Clearing may release objects whose destruction sends messages: finish it first.
    message->clear_for_reuse();
    auto& list = free_list();
    // The size is read after the clearing, which may itself have given messages back.
    if (list.size() >= kKeepAtMost) {
        delete message;
        return;
    }
    list.push_back(message);
}
