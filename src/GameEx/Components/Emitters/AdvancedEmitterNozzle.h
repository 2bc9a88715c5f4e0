#pragma once
#include "GameEx/Components/Emitters/Emitter.h"

// A mouth of the advanced emitter: places each piece it is handed at its own position with its
// speeds and puts it on the board.
class AdvancedEmitterNozzle : public GameObject {
public:
    AdvancedEmitterNozzle();

private:
    void on_reset(Message& message);
    void on_launch(Message& message);
};
