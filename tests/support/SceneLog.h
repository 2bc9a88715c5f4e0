#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/Director.h"

namespace testenv {

// Notes the messages of the given names that reach a scene stand-in, whatever their
// transmission, with their payloads and the director's clock. One log at a time: listen() starts
// it afresh.
class SceneLog {
public:
    struct Entry {
        std::string name;
        engine::Value param;
        double time;
    };
    static void listen(GameObject& scene, std::initializer_list<const char*> names) {
        entries().clear();
        for (const char* n : names) scene.set_event_listener(n, {&SceneLog::note, nullptr});
    }
    static std::vector<Entry>& entries() {
        static std::vector<Entry> log;
        return log;
    }
    static std::vector<Entry> of(const std::string& name) {
        std::vector<Entry> out;
        for (const auto& e : entries())
            if (e.name == name) out.push_back(e);
        return out;
    }
    static int count(const std::string& name) { return static_cast<int>(of(name).size()); }
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : entries()) out.push_back(e.name);
        return out;
    }

private:
    static void note(GameObject&, Message& m) {
        entries().push_back({m.s_name, m.x_param, engine::Director::instance().total_time()});
    }
};

}  // namespace testenv
