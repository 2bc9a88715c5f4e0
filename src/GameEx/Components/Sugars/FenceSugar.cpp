/*
 * Puts a fence on a host piece, both as its component and as a child node, and takes it off again
 * in one of two ways. Appending files the fence under the host's name "fence"; assembling pins and
 * tags the host. A start-remove message frees the host, claims the message and reports the fence
 * to the scene, while an exit message frees the host without a report. Both ways run release_host
 * first and detach second.
 */
#include "GameEx/Components/Sugars/FenceSugar.h"

#include "GameEx/Components/Sugars/SugarMessages.h"
#include "GameEx/Components/Visuals/FenceSugarVisual.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/ObjectProperties.h"

using engine::Value;

namespace {
constexpr int kHostZOrder = 99;
constexpr int kOnHostZ = 1;
const char* const kFenced = "fenced";
}  // namespace

FenceSugar::FenceSugar() {
    add_component(engine::make<FenceSugarVisual>().get(), "visual");
    get_category().add(kFenced);
    register_listeners_with_config({{msg::kAppendTo, {handler_of<&FenceSugar::on_append_to>(), nullptr}},
                                    {msg::kAssemble, {handler_of<&FenceSugar::on_assemble>(), nullptr}},
                                    {msg::kDisassemble, {handler_of<&FenceSugar::on_disassemble>(), nullptr}},
                                    {msg::kStartRemove, {nullptr, handler_of<&FenceSugar::on_start_remove>()}},
                                    {msg::kEnter, {handler_of<&FenceSugar::on_enter>(), nullptr}},
                                    {msg::kExit, {handler_of<&FenceSugar::on_exit>(), nullptr}}});
}

// The message brings the host as its parameter; a parameter that is no GameObject leaves the fence
// unattached.
void FenceSugar::on_append_to(Message& message) {
    if (auto* host = message.x_param.as<GameObject>()) host->add_component(this, "fence");
}

void FenceSugar::on_assemble(Message&) {
    GameObject* host = owner();
    host->set_local_z_order(kHostZOrder);
    host->set(prop::kDynamic, false);
    host->add_child(this, kOnHostZ);
    t_position_ = host->position();
    host->get_category().add(kFenced);
    // Copied once, under the same names: a later change of the host's size does not reach the
    // fence through this loop.
    for (const char* size : {"radius", "width", "height"}) set(size, host->get(size));
}

void FenceSugar::on_disassemble(Message&) { remove_from_parent(); }

void FenceSugar::release_host(GameObject& host) {
    host.get_category().remove(kFenced);
    // A body made dynamic joins the world again when its node does, also one that was static
    // before it was pinned.
    engine::Node* board = host.parent();
    // Order and parent are read while the host is still on the board, and the extra reference
    // keeps it alive between leaving its parent and joining it again. A host without a parent only
    // has its property changed.
    const int z = host.local_z_order();
    engine::Ptr<GameObject> keep(&host);
    if (board) host.remove_from_parent(false);
    host.set(prop::kDynamic, true);
    if (board) board->add_child(&host, z);
}

// The reference held here keeps the fence alive to the end of the call, even if the host's
// component entry was the last one.
void FenceSugar::detach(GameObject& host) {
    engine::Ptr<GameObject> keep(this);
    host.remove_component("fence");
    // A piece that holds the fence as a property forgets it too.
    host.set(kFenced, false);
}

// Host and fence are both held, because the calls below drop references to them while both are
// still used. Marking the message handled claims the hit for the fence.
void FenceSugar::on_start_remove(Message& message) {
    GameObject* host = owner();
    if (!host) return;
    engine::Ptr<GameObject> keep_host(host), keep(this);
    release_host(*host);
    host->send_message(MessagePool::get_free_ex(msg::kUnselect, Value(), Message::N_DIRECT, this));
    host->set(prop::kState, "normal");
    detach(*host);
    message.n_handled = true;
    if (GameObject* scene = game_scene())
        scene->send_message(MessagePool::get_free_ex(msg::kRemoveSugar, Value(this), Message::N_TUNNEL, this));
}

// A fence attached before its host was placed (a tile's "fenced") reports where the host lands.
void FenceSugar::on_enter(Message&) {
    if (GameObject* host = owner()) t_position_ = host->position();
}

void FenceSugar::on_exit(Message&) {
    GameObject* host = owner();
    if (!host) return;
    release_host(*host);
    detach(*host);
}
