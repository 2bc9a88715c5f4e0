#pragma once
#include <string>

#include "engine/base/Value.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

class ButtonWrap;

// The level's ranking panel in a host screen's layout ("image_rank_dia" under its "node"): the
// friends' ranking, the world ranking on the first press of its tab, the player's own score and
// the invite button. Answers reach the panel only while its host is a registered server target
// (the host unregisters when it leaves), so a late answer finds nothing to fill.
//
//   rank_ = std::make_unique<LevelRankPanel>(this, "game_set_out.csb", root(), 0.5);
//   rank_->upload(level, stars, score, [this] { ... });   // then the friends' ranking
class LevelRankPanel {
public:
    // host: the screen, the server target; layout: its file, from which rows are copied;
    // root: the layout root holding node/image_rank_dia; reveal: seconds the lists stay hidden.
    LevelRankPanel(engine::Node* host, const std::string& layout, engine::Widget* root, double reveal);
    ~LevelRankPanel();

    // The result upload; on success `done` runs and the friends' ranking is asked for.
    void upload(int level, int stars, double score, std::function<void()> done);
    void request_friends();
    void request_world();
    // Fills a list from a ranking answer (a list of rows; anything else counts as empty).
    void fill(bool friends, const engine::Value& rows);
    void fade_out();

    // "head_01" to "head_16" for a server sex of "0" to "15"; anything else "head_01".
    static std::string builtin_head(const engine::Value& sex);

    engine::ListView* list(bool friends) const { return friends ? friends_ : world_; }
    bool world_requested() const { return world_requested_; }

private:
    engine::Widget* at(const std::string& path) const;
    // The player's score stands left of the invite button: a long one is drawn smaller than
    // under the button, as wide at most as twice the room from its centre to the button.
    void fit_my_score();
    engine::Ptr<engine::Widget> new_row() const;
    void avatar(engine::Widget* row, const engine::Value& data);

    engine::Node* host_;
    std::string layout_;
    engine::Widget* root_;
    engine::ListView *friends_ = nullptr, *world_ = nullptr;
    bool world_requested_ = false;
    engine::Ptr<ButtonWrap> to_world_, to_friends_, invite_;
};
