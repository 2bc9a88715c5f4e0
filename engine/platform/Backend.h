#pragma once

namespace engine {

class Node;
class Scene;

// What shows the running scene and feeds input: headless (nothing) or a window.
class Backend {
public:
    virtual ~Backend() = default;
    // The real loop sleeps to the frame interval only for backends that run in real time.
    virtual bool real_time() const = 0;
    // Reads pending input and hands it to the director's event dispatcher.
    virtual void poll_events() = 0;
    virtual void render(Scene* scene, Node* notification) = 0;
    virtual bool quit_requested() const = 0;
};

}  // namespace engine
