#pragma once
#include "GameEx/Foundations/GameObject.h"

// Lets the obstacles next to a colour link show that the link would crack them: the live link
// goes to the scene as "trigger_indicate" at once and every 0.1 s while it is held.
class FractureIndicator : public GameObject {
public:
    static constexpr double kRepeatInterval = 0.1;
    FractureIndicator();
    ~FractureIndicator() override;

private:
    void on_indicate_fracture(Message& message);
    void on_stop_indicate(Message& message);
    void on_destroy(Message& message);
    engine::Value t_link_;
};
