#pragma once
#include <string>

#include "GameEx/Foundations/GameObject.h"

// Combines two linked special pieces: the weaker leaves the board at once, without counting,
// and the stronger, standing where the link ended, goes off with the weaker one's kind. While the
// pair is held it tells both pieces and the link tool the ordered pair, for their previews.
class SpecialLinkRemover : public GameObject {
public:
    SpecialLinkRemover();
    // bomb 1, line 2, ten 3, lightning 4; 0 for any other word.
    static int rank_of(const engine::Value& color);
    // The pair in preview order (the stronger piece last; on equal ranks the second-linked),
    // with "type" "special_link_sort" and "c_position_getter" the second-linked piece.
    static engine::Value sort_task_append_position(GameObject* first, GameObject* second);

private:
    void on_select_continue(Message& message);
    void on_assign(Message& message);
};
