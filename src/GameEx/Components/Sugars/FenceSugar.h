#pragma once
#include "GameEx/Foundations/GameObject.h"

// A fence: the component "fence" of a host piece. While attached it pins the host (static, drawn
// above its neighbours, tagged "fenced"); the first hit tunnelled to the host breaks it instead of
// the host, which falls free unharmed, and the fence reports itself to the scene as a removed
// piece, the "fenced" goal. A host that leaves the board with its fence still on is freed
// silently, so the pool never hands out a pinned piece.
class FenceSugar : public GameObject {
public:
    FenceSugar();

    // Where the host stood when the fence was attached: the fence's own node sits at the host's
    // origin, so this is the place reported for it (its goal flight starts there).
    engine::Vec2 getPosition() const { return t_position_; }

private:
    void on_append_to(Message& message);
    void on_assemble(Message& message);
    void on_disassemble(Message& message);
    void on_start_remove(Message& message);
    void on_enter(Message& message);
    void on_exit(Message& message);
    // Untags the host and lets its body move again.
    void release_host(GameObject& host);
    // Takes the fence off the host.
    void detach(GameObject& host);

    engine::Vec2 t_position_;
};
