#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "GameEx/Components/Filters/FilterProgram.h"
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/GameObject.h"

// Looks for a possible move on an idle board: a special piece that can be set off, or a group of
// three or more touching pieces of one colour. Answers the hint (a set of pieces),
// "no_available_link", or "game_over" once too many searches in a row failed or too few linkable
// pieces are left.
class IdleFinder : public GameObject {
public:
    IdleFinder();
    int failures() const { return n_failures_; }
    // Whether the pieces can still be linked as they stand: each piece touches (within
    // "select_range") another of the set, and the set is connected.
    bool check_available(const engine::Value& hint);

private:
    void on_find_link(Message& message);
    void on_reset_counter(Message& message);
    void on_check_available(Message& message);
    void on_destroy(Message& message);
    // One search over the board as it stands: each colour's filter is read once, and a piece's
    // answer to it and its radius are kept, since a piece meets the shape queries of all its
    // neighbours and of every start of that colour. The board stands still while the search runs,
    // and a colourful piece takes each start's colour anew.
    struct Search {
        struct Colour {
            engine::Value color;
            FilterProgram property;
            std::unordered_map<GameObject*, bool> passed;
        };
        FilterProgram category;
        double range = 0;
        engine::Value query;  // the shape query, its circle moved from piece to piece
        std::vector<std::unique_ptr<Colour>> colours;
        std::unordered_map<GameObject*, double> radii;
        Colour& colour(const engine::Value& color);
        bool passes(Colour& colour, GameObject& piece);
        double radius(GameObject& piece);
    };
    engine::Value normal_search();
    void flood(GameObject* piece, Search& search, Search::Colour& colour, const engine::Value& group);

    int n_failures_ = 0;
    engine::Ptr<QueryShape> c_circle_;
};
