/*
 * Provides two game objects for the level tests, both driven by messages as the real classes are.
 * TestPiece copies the settings it is reset with into its properties and records how it enters,
 * leaves or is given another piece; NoteTaker stores the messages it listens for so a test can
 * read their payloads afterwards. Tests register them under the class keys a map or scene asks
 * for.
 */
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "support/ScopedClass.h"

// Small stand-ins for the board's classes, so the level loading can be built and checked on its
// own: a piece that takes its config and placement settings, and a component that notes the
// messages it gets.
namespace leveltest {

class TestPiece : public GameObject {
public:
    // One count for all pieces, raised in the constructor and lowered in the destructor.
    static inline int alive = 0;

    explicit TestPiece(std::initializer_list<const char*> tags = {"normal"}) {
        ++alive;
        for (const char* tag : tags) get_category().add(tag);
        register_listeners_with_config({{"reset", {handler_of<&TestPiece::on_reset>(), nullptr}},
                                        {"enter", {handler_of<&TestPiece::on_enter_board>(), nullptr}},
                                        {"exit", {handler_of<&TestPiece::on_exit_board>(), nullptr}},
                                        {"append_to", {handler_of<&TestPiece::on_append_to>(), nullptr}}});
        // Defaults for a piece that was given no settings; a reset overwrites those its table
        // names.
        register_properties_with_config({{"color", "undefined"}, {"layers", 0}, {"rotation", 0}, {"width", 0}});
    }
    ~TestPiece() override { --alive; }
    // Each entry of the table becomes a property of the same name, so a tile's color can be read
    // back with get("color"). A payload that is not a table changes nothing.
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
    // Both pointers only observe: the piece does not keep the sender or the held object alive.
    GameObject* entered_from = nullptr;
    GameObject* held = nullptr;
};

// Notes every message by name with its payload; answers "draw_color" with its "color".
class NoteTaker : public GameObject {
public:
    explicit NoteTaker(std::initializer_list<const char*> tags = {}) {
        for (const char* tag : tags) get_category().add(tag);
        // Only the names listed here reach note, so a test that waits for another message has to
        // add it to this list.
        for (const char* name : {"direct_assign", "dispatch_task", "draw_color", "run", "add_sugar", "remove_sugar",
                                 "perform", "enter"})
            set_event_listener(name, {handler_of<&NoteTaker::note>(), nullptr});
        register_properties_with_config({{"waves", engine::Value()}, {"color", "red"},
                                         {"change_number", 0}, {"perform_threshold", 0}, {"skill_level", engine::Value()},
                                         {"add_lightning", false}, {"add_bomb", false}, {"add_move", false}});
    }
    void note(Message& m) {
        // The note is taken before the answer is set, and notes stay in order of arrival.
        notes.push_back({m.s_name, m.x_param});
        if (m.s_name == "draw_color") m.x_result = get("color");
    }
    // Gives the payloads of one message name, oldest first, and an empty list when it never came.
    std::vector<engine::Value> params(const std::string& name) const {
        std::vector<engine::Value> out;
        for (const auto& [n, p] : notes)
            if (n == name) out.push_back(p);
        return out;
    }
    std::vector<std::pair<std::string, engine::Value>> notes;
};

using testenv::ScopedClass;

}  // namespace leveltest
