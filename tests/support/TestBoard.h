#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "engine/scene/Scene.h"

namespace testenv {

// A small stand-in for the game scene: a running engine scene with a physics world, a board
// layer and an effect layer at the origin, and the scene messages pieces and selectors use
// ("add_sugar", "remove_sugar", "query_shape", "query_point", "query_line", "query_filter", "normal_add_child", the action
// barrier). It is GameGlobals' Scene while it lives and records every message sent to it.
class TestBoard : public GameObject {
public:
    // The payload object is only noted, never held, so that recording keeps nothing alive.
    struct Received {
        std::string name;
        const engine::Ref* object;
    };

    TestBoard();
    ~TestBoard() override;

    engine::Scene& scene() const { return *scene_; }
    engine::Node& board() const { return *board_; }
    engine::Node& effects() const { return *effects_; }
    const std::vector<engine::Ptr<GameObject>>& pieces() const { return pieces_; }
    bool has(GameObject* piece) const;

    // Puts a piece on the board at a position ("add_sugar").
    void add(GameObject* piece, const engine::Vec2& position);
    // Messages received under that name, in order.
    std::vector<Received> received(const std::string& name) const;
    int actions() const { return actions_; }

private:
    void on_add_sugar(Message& message);
    void on_remove_sugar(Message& message);
    void on_query_shape(Message& message);
    void on_query_point(Message& message);
    void on_query_line(Message& message);
    void on_query_filter(Message& message);
    void on_normal_add_child(Message& message);
    void on_start_action(Message& message);
    void on_finish_action(Message& message);
    void record(Message& message);
    bool passes(GameObject& object, const engine::Value& query) const;

    engine::Ptr<engine::Scene> scene_;
    engine::Ptr<engine::Node> board_, effects_;
    std::vector<engine::Ptr<GameObject>> pieces_;
    std::vector<Received> received_;
    int actions_ = 0;
};

}  // namespace testenv
