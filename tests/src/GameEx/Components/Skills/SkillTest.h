#pragma once
#include <string>

#include "GameEx/Components/SceneMail.h"
#include "GameEx/Foundations/MessagePool.h"
#include "support/BoardTest.h"
#include "support/SceneLog.h"
#include "support/StandInSpecial.h"

namespace testenv {

// A stand-in special that goes off at its "start_remove": it leaves state "normal".
class FiringStandIn : public StandInSpecial {
public:
    explicit FiringStandIn(const std::string& kind) : StandInSpecial(kind) {
        set_event_listener("start_remove", {handler_of<&FiringStandIn::on_start_remove>(), nullptr});
        register_properties_with_config({{"ban_ignite", false}});
    }

private:
    void on_start_remove(Message& m) {
        told.emplace_back(m.s_name, m.x_param);
        set("state", "remove");
    }
};

// A board with still plain pieces, stand-ins for the special pieces the skills leave, and a log
// of what the skills tell the scene.
class SkillTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // In the running scene, as the game scene is, so that the waits run on it.
        board->scene().add_child(board.get());
        for (const char* kind : {"LineSugar", "CrossSugar", "BombSugar", "LightningSugar", "ColorfulSugar"}) {
            const std::string word = kind == std::string("ColorfulSugar") ? "colorful" : kind;
            bind(kind, [word] { return engine::Ptr<GameObject>(engine::make<FiringStandIn>(word)); });
        }
    }
    void TearDown() override {
        SceneLog::entries().clear();
        board->remove_from_parent();
        BoardTest::TearDown();
    }
    GameObject* piece(const engine::Vec2& at, const char* color = "red") {
        GameObject* p = get("NormalSugar");
        p->set("dynamic", false);
        p->set("color", color);
        board->add(p, at);
        return p;
    }
    GameObject* skill(const std::string& key) {
        GameObject* s = get(key);
        board->add_component(s, key);
        return s;
    }
    static void send(GameObject* to, const char* name, const engine::Value& param = engine::Value()) {
        SceneMail::send(to, name, param);
    }
    static engine::Value at(double x, double y) { return engine::Value::record({{"x", x}, {"y", y}}); }
    // The pieces on the board made under a class key.
    int made(const std::string& key) const {
        int n = 0;
        for (const auto& p : board->pieces()) n += p->class_key() == key;
        return n;
    }
};

}  // namespace testenv
