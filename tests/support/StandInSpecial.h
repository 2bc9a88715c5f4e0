#pragma once
#include <string>
#include <utility>
#include <vector>

#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectFactory.h"

namespace testenv {

// A special piece as the link and the board see it, while the special pieces' own classes are
// not in the test: a circle body, the kind word as tag, "color" and "type", the states "normal"
// and "select", and a note of what it was told.
class StandInSpecial : public GameObject {
public:
    explicit StandInSpecial(const std::string& kind) {
        add_component(ObjectFactory::get_instance().get("CircleCollider"), "collider");
        get_category().add("special");
        get_category().add(kind);
        for (const char* name : {"start_remove", "combine", "ignite", "special_triggered", "special_link_triggered"})
            set_event_listener(name, {handler_of<&StandInSpecial::note>(), nullptr});
        set_event_listener("select", {handler_of<&StandInSpecial::on_select>(), nullptr});
        set_event_listener("unselect", {handler_of<&StandInSpecial::on_unselect>(), nullptr});
        set_event_listener("trigger_selector", {handler_of<&StandInSpecial::on_trigger_selector>(), nullptr});
        register_properties_with_config({{"color", kind},
                                         {"type", kind},
                                         {"select_color", "red"},
                                         {"state", "normal"},
                                         {"radius", 60},
                                         {"dynamic", false}});
    }
    // What it was told, with the payloads (which may hold the piece itself: clear it at the end).
    std::vector<std::pair<std::string, engine::Value>> told;
    // What "trigger_selector" answers: the pieces its removal would hit.
    std::vector<GameObject*> targets;
    // The positions it was asked about.
    std::vector<engine::Value> asked_at;
    // The combined effect ends: the round it held goes on.
    void end_effect() {
        if (holding_) GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("finish_action"));
        holding_ = false;
    }

private:
    // A combined special holds the round while its effect runs, as the real ones do.
    void note(Message& m) {
        told.emplace_back(m.s_name, m.x_param);
        if (m.s_name != "combine" || holding_) return;
        holding_ = true;
        GameGlobals::get().Scene->send_message(MessagePool::get_free_ex("start_action"));
    }
    bool holding_ = false;
    void on_select(Message&) { set("state", "select"); }
    void on_unselect(Message&) { set("state", "normal"); }
    void on_trigger_selector(Message& m) {
        asked_at.push_back(m.x_param);
        engine::Value list = engine::Value::table();
        for (GameObject* t : targets) list.push(engine::Value(t));
        m.x_result = list;
    }
};

}  // namespace testenv
