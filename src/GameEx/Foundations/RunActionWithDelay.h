#pragma once
#include <functional>

class GameObject;

// Holds the game scene's action barrier across a delayed call: sends the scene of the asking
// object's level "start_action" at once, then, as an action of the scene node (it stops with the scene),
// waits the delay, calls the function and sends "finish_action". The function runs before the
// barrier can drop, so what it starts is counted.
void RUN_ACTION_WITH_DELAY(const GameObject& asker, double delay, std::function<void()> function);
