#pragma once
#include "GameEx/Foundations/GameObject.h"
#include "engine/base/Geometry.h"

// What the selectors share: the request of "select" ({position, ban_message}, an absent one
// counting as {}), one query to the game scene, and the answer, a new list in x_result. Unless the
// request sets ban_message, every listed piece is sent "select" as well.
class Selector : public GameObject {
protected:
    struct Request {
        bool has_position = false;
        engine::Vec2 position;
        bool ban_message = false;
    };

    Selector();
    static Request read_request(const Message& message);
    // The list the level's scene answers to the query (empty when there is no scene).
    engine::Value ask_scene(const Name& query, const engine::Value& record) const;
    static void answer(Message& message, const engine::Value& list, bool ban_message);
    // A query record carrying the two expressions of a {t_category_filter, t_property_filter}.
    static engine::Value query_with_filter(const engine::Value& filter);

    // Each selector's own query.
    virtual engine::Value select(const Request& request) = 0;

private:
    void on_select(Message& message);
};
