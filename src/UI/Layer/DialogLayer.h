#pragma once
#include <functional>
#include <map>

#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

class Dialog;

// Plays one story dialog over whatever screen runs: darkens it, pops the script's lines one by
// one as speech bubbles, one line a tap, and after the last line fades out, runs its finish
// callback once and removes itself. From the moment it is on screen no touch reaches what lies
// beneath it.
//
//   auto player = DialogLayer::create();
//   player->init_with_config(script);           // the list of lines
//   player->set_finish_callback([] { ... });
//   player->start();
//   scene->add_child(player.get(), 999);
class DialogLayer : public engine::Layer {
public:
    static constexpr double kFadeIn = 0.15;
    static constexpr int kBackdropOpacity = 200;
    static constexpr double kFirstLine = 0.35;
    static constexpr double kFadeOut = 0.35;

    DialogLayer();
    static engine::Ptr<DialogLayer> create() { return engine::make<DialogLayer>(); }

    void init_with_config(const engine::Value& lines);
    void set_finish_callback(std::function<void()> callback) { finish_ = std::move(callback); }
    void start();
    // What a tap does once taps are on: the next line, or the close after the last.
    void tap();

    int current_line() const { return current_; }
    bool closing() const { return closing_; }
    // The bubbles on screen by id.
    std::map<int, Dialog*> alive() const;

private:
    struct Alive {
        int life = 0;
        engine::Ptr<Dialog> bubble;
    };
    void pop_line();
    void close();

    engine::Ptr<engine::Node> backdrop_;
    engine::Value lines_ = engine::Value::table();
    std::map<int, Alive> alive_;
    std::function<void()> finish_ = [] {};
    int current_ = 0;
    bool touch_ = false, closing_ = false;
};
