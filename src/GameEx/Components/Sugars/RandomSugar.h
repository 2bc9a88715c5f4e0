#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// The mystery piece: linked by its "color" like a coloured piece but carrying no colour tag, so it
// counts only for the goal "random". Its visual ends its removal after the box has opened; then a
// piece drawn by weight from its "ref" list (records {type, tile_index, prob} folded from its map
// tile) comes out at its place, with the properties of the referred tile of that class.
class RandomSugar : public BaseSugar {
public:
    static const HookTable& hook_table();
    RandomSugar();

private:
    void before_set_color(Message& message);
    void after_set_ref(Message& message);
    void on_remove_finished(Message& message);
    // The piece a reference names, with its tile's properties; null when the class is unknown.
    GameObject* make_piece(const engine::Value& reference);

    // Draws the reference to spawn, with the level's generator.
    ProbGetter c_spawn_getter_;
};
