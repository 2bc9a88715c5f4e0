#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

// Small stand-ins for the board's classes, so the level loading can be built and checked on its
// own: a piece that takes its config and placement settings, and a component that notes the
// messages it gets.
namespace leveltest {

class TestPiece : public GameObject {
public:
    explicit TestPiece(std::initializer_list<const char*> tags = {"normal"}) {
        for (const char* tag : tags) get_category().add(tag);
        register_listeners_with_config({{"reset", {handler_of<&TestPiece::on_reset>(), nullptr}},
                                        {"enter", {handler_of<&TestPiece::on_enter_board>(), nullptr}},
                                        {"exit", {handler_of<&TestPiece::on_exit_board>(), nullptr}},
                                        {"append_to", {handler_of<&TestPiece::on_append_to>(), nullptr}}});
        register_properties_with_config({{"color", "undefined"}, {"layers", 0}, {"rotation", 0}, {"width", 0}});
    }
    void on_reset(Message& m) {
        if (m.x_param.is_table())
            m.x_param.as_table().for_each([&](const engine::Value& k, const engine::Value& v) { set(k.to_string(), v); });
    }
    void on_enter_board(Message& m) {
        ++enters;
        entered_from = m.sender();
    }
    void on_exit_board(Message&) { ++exits; }
    void on_append_to(Message& m) { held = m.x_param.as<GameObject>(); }

    int enters = 0, exits = 0;
    GameObject* entered_from = nullptr;
    GameObject* held = nullptr;
};

// Notes every message by name with its payload; answers "draw_color" with its "color".
class NoteTaker : public GameObject {
public:
    explicit NoteTaker(std::initializer_list<const char*> tags = {}) {
        for (const char* tag : tags) get_category().add(tag);
        for (const char* name : {"direct_assign", "dispatch_task", "draw_color", "run", "add_sugar", "remove_sugar",
                                 "perform", "enter"})
            set_event_listener(name, {handler_of<&NoteTaker::note>(), nullptr});
        register_properties_with_config({{"waves", engine::Value()}, {"color", "red"},
                                         {"change_number", 0}, {"perform_threshold", 0},
                                         {"add_lightning", false}, {"add_bomb", false}, {"add_move", false}});
    }
    void note(Message& m) {
        notes.push_back({m.s_name, m.x_param});
        if (m.s_name == "draw_color") m.x_result = get("color");
    }
    std::vector<engine::Value> params(const std::string& name) const {
        std::vector<engine::Value> out;
        for (const auto& [n, p] : notes)
            if (n == name) out.push_back(p);
        return out;
    }
    std::vector<std::pair<std::string, engine::Value>> notes;
};

// Binds a class key to a class for one test and puts back what was bound before.
class ScopedClass {
public:
    template <class T, class... A>
    static ScopedClass of(const std::string& key, A... args) {
        return ScopedClass(key, [args...] { return engine::Ptr<GameObject>(engine::make<T>(args...)); });
    }
    ScopedClass(std::string key, ConfigRegistry::Constructor ctor)
        : key_(std::move(key)), previous_(ConfigRegistry::get_instance().register_class(key_, std::move(ctor))) {}
    ScopedClass(ScopedClass&& o) noexcept : key_(std::move(o.key_)), previous_(std::move(o.previous_)) { o.key_.clear(); }
    ScopedClass(const ScopedClass&) = delete;
    ~ScopedClass() {
        if (key_.empty()) return;
        if (previous_) ConfigRegistry::get_instance().register_class(key_, previous_);
        else ConfigRegistry::get_instance().unregister_class(key_);
    }

private:
    std::string key_;
    ConfigRegistry::Constructor previous_;
};

}  // namespace leveltest
