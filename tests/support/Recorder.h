#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/Director.h"

namespace testenv {

// A game object that notes every message of the names it listens to, with the payload as sent,
// in order, with the time; an owner, a piece or a scene stand-in for tests that watch what a component sends.
class Recorder : public GameObject {
public:
    struct Entry {
        std::string name;
        engine::Value param;
        double time;  // the director's clock when it came
    };
    explicit Recorder(const std::vector<std::string>& names) {
        for (const auto& n : names) set_event_listener(n, {handler_of<&Recorder::note>(), nullptr});
    }
    std::vector<Entry> entries;
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.name);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& e : entries) n += e.name == name;
        return n;
    }

private:
    void note(Message& m) { entries.push_back({m.s_name, m.x_param, engine::Director::instance().total_time()}); }
};

}  // namespace testenv
