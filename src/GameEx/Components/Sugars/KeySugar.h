#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// The key (a cake in the art): dropped by the key emitters, it falls until an object tagged
// "bottom" comes within its "select_radius", and is then collected: it reports itself to the scene
// with "remove_sugar" (the "key" goal), "cake_remove" and "self_remove_finish". Never linked, never
// taken by an area, never counted among the board's pieces.
class KeySugar : public BaseSugar {
public:
    static constexpr double kPollInterval = 0.1;
    KeySugar();

private:
    void poll_bottom();
    void stop_poll();
    void on_enter(Message& message);
    void on_exit(Message& message);
    void on_finish_remove(Message& message);
};
