#pragma once
#include "GameEx/Foundations/GameObject.h"

// Lights up a set of pieces (a table keyed by piece): the free neighbours that could extend the
// link, or the idle hint. Only pieces whose highlight changes are told.
class LinkIndicator : public GameObject {
public:
    LinkIndicator();
    const engine::Value& lit() const { return t_lit_; }

private:
    void on_start_indicate(Message& message);
    void on_stop_indicate(Message& message);
    engine::Value t_lit_ = engine::Value::table();
};
