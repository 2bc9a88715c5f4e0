#pragma once
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"

// Plays rounds on a game scene with the messages the link and the removers send, so the round
// machine can be driven without touch input: a link, a lone special tapped, or an item.
namespace testenv {

class RoundDriver {
public:
    explicit RoundDriver(GameObject* scene) : scene_(scene) {}

    // A released link: "link_remove_start", the remover's hold, every piece's removal,
    // "remove_finish", "link_remove_finish", then the hold let go.
    void link(const std::vector<GameObject*>& pieces) {
        engine::Value list = list_of(pieces);
        tunnel("link_remove_start", list);
        direct("start_action");
        for (GameObject* p : pieces) tunnel("remove_sugar", engine::Value(p));
        tunnel("remove_finish", list);
        tunnel("link_remove_finish", list);
        direct("finish_action");
    }
    // A lone special tapped: its removal holds the item round.
    void tap_special(GameObject* special, const std::vector<GameObject*>& removed) {
        engine::Value record = engine::Value::record({{"c_list", list_of(removed)}, {"t_pos", position_of(special)}});
        tunnel("special_touch_start", engine::Value(""));
        direct("start_action");
        tunnel("special_remove_start", record);
        for (GameObject* p : removed) tunnel("remove_sugar", engine::Value(p));
        tunnel("remove_sugar", engine::Value(special));
        tunnel("special_remove_finish", record);
        direct("finish_action");
    }

    void tunnel(const char* name, const engine::Value& param = engine::Value()) {
        scene_->send_message(MessagePool::get_free_ex(name, param, Message::N_TUNNEL));
    }
    void direct(const char* name, const engine::Value& param = engine::Value()) {
        scene_->send_message(MessagePool::get_free_ex(name, param));
    }

    static engine::Value list_of(const std::vector<GameObject*>& pieces) {
        engine::Value list = engine::Value::table();
        for (GameObject* p : pieces) list.push(engine::Value(p));
        return list;
    }
    static engine::Value position_of(GameObject* piece) {
        return engine::Value::record({{"x", piece->position().x}, {"y", piece->position().y}});
    }

private:
    GameObject* scene_;
};

// A scene component that notes the messages of the given names, in order, with their payloads.
class MessageLog : public GameObject {
public:
    explicit MessageLog(std::initializer_list<const char*> names) {
        for (const char* name : names) set_event_listener(name, {handler_of<&MessageLog::note>(), nullptr});
    }
    void note(Message& m) { notes.push_back({m.s_name, m.x_param}); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& n : notes) out.push_back(n.first);
        return out;
    }
    int count(const std::string& name, const engine::Value& param = engine::Value()) const {
        int n = 0;
        for (const auto& [name_, p] : notes) n += name_ == name && (param.is_nil() || p == param);
        return n;
    }
    std::vector<std::pair<std::string, engine::Value>> notes;
};

}  // namespace testenv
