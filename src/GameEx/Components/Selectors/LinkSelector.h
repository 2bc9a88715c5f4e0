#pragma once
#include <string>

#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/GameObject.h"
#include "engine/base/Geometry.h"

// Turns the finger into the player's link: an ordered list of touching pieces of one kind (one
// colour, one special, or two specials), grown along the finger's path, shortened by moving back
// onto the second-last piece, and handed to the owner when the finger lifts. Every change is
// reported to the owner as "select_continue" with the live list; a finger too far from the last
// piece, neighbours drifting apart, or a lift before a fixed sequence is complete cancel the link.
class LinkSelector : public GameObject {
public:
    static constexpr double kLinkedCheckInterval = 0.1;
    static constexpr double kStrokeWidth = 20;

    LinkSelector();
    ~LinkSelector() override;

    // The live link list (pieces 1..n, field "type").
    const engine::Value& link() const { return t_link_; }
    const std::string& kind() const { return s_kind_; }

private:
    void on_touch_down(Message& message);
    void on_touch_move(Message& message);
    void on_touch_up(Message& message);
    void on_touch_cancel(Message& message);
    void on_destroy(Message& message);

    void apply_result(const engine::Value& pieces);
    bool passes_filter(GameObject& piece);
    void remove_top(GameObject* piece);
    void apply_rear(GameObject* piece);
    void change_filter();
    void build_begin_filter();
    void build_normal_filter(const engine::Value& color);
    void build_special_filter();
    void build_special_link_filter();
    bool in_select_range(GameObject* piece);
    bool check_sequence(GameObject* piece);
    bool check_sequence_finish();
    engine::Value sort_result(const engine::Value& pieces, const engine::Vec2& s, const engine::Vec2& p) const;
    void finish();
    void cancel();
    void new_link();
    void start_linked_check();
    void stop_linked_check();
    void check_linked();
    int size() const;
    GameObject* at(int index) const;
    void tell_owner(const Name& name, const engine::Value& list);

    engine::Value t_link_;
    engine::Value t_filter_;
    std::string s_kind_ = "empty";
    engine::Vec2 t_stroke_start_, t_current_;
    engine::Ptr<QueryShape> c_circle_, c_box_;
    bool b_checking_ = false;
};
