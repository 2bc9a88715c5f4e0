#pragma once
#include "GameEx/Foundations/GameObject.h"

// The player's link tool, the game scene's "link_handler": it bundles the selector, the previews,
// the generator, the line visual, the neighbour finder and the remover as its components, and
// relays what the selector reports to them.
class LinkSugar : public GameObject {
public:
    LinkSugar();

private:
    void on_select_continue(Message& message);
    void on_select_finish(Message& message);
    void on_select_cancel(Message& message);
    void on_link_remove_finish(Message& message);
    engine::Value tunnel_self(const Name& name, const engine::Value& param);
};
