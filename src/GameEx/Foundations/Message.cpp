/*
 * Follows a message through its life: create() takes it from MessagePool, and the release() that
 * drops the last reference hands it back there.
 */
#include "GameEx/Foundations/Message.h"

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/PropertyParam.h"

namespace {
// The object behind T_NO_VALUE: nothing else can ever be this object.
class NoValueMark final : public engine::Ref {};
}  // namespace

const engine::Value Message::T_NO_VALUE = engine::Value(engine::make<NoValueMark>());

engine::Ptr<Message> Message::create() { return MessagePool::get_free(); }

void Message::reset() {
    s_name.clear();
    x_param = T_NO_VALUE;
    c_sender = T_NO_VALUE;
    e_transmit = N_DIRECT;
}

GameObject* Message::sender() const { return c_sender.as<GameObject>(); }

PropertyParam* Message::property() const {
    if (!x_param.is_object()) return nullptr;
    engine::Ref* r = x_param.as_object();
    // The kind is compared before the cast, so an object of another kind answers null.
    return r->kind() == PropertyParam::kKind ? static_cast<PropertyParam*>(r) : nullptr;
}

void Message::release() {
    if (--refs_ == 0) MessagePool::give_back(this);
}

void Message::clear_for_reuse() {
    // reset() keeps the handled flag and the result, so both are cleared here or the next user
    // would read them.
    reset();
    n_handled = false;
    x_result = engine::Value();
}
