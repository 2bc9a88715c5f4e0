#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// Lights up the pieces that a linked special piece, or a linked pair of specials, would hit,
// asked again every 0.1 s while the link is held because pieces move under physics.
class SpecialIndicator : public GameObject {
public:
    static constexpr double kRepeatInterval = 0.1;
    SpecialIndicator();
    ~SpecialIndicator() override;

private:
    void on_indicate_special(Message& message);
    void on_stop_indicate(Message& message);
    void on_destroy(Message& message);
    void clear_preview();
    void reindicate();
    engine::Value ask_targets();

    std::string s_kind_ = "none";
    engine::Ptr<GameObject> c_special_;
    engine::Ptr<GameObject> c_position_getter_;
    engine::Value t_targets_ = engine::Value::table();
};
