#pragma once
#include <string>
#include <vector>

#include "GameEx/Components/Visuals/SugarVisual.h"

// The flower's look: a centre with one blade per unit of "volume", evenly around it. Each filled
// colour paints the next blade and spins a fading copy of it off; the removal sends every blade
// flying off in a spin.
class FanSugarVisual : public SugarVisual {
public:
    static const HookTable& hook_table();
    FanSugarVisual();

    struct Leaf {
        engine::Ptr<engine::SkeletonNode> node;
        std::string skin_name;
    };
    const std::vector<Leaf>& leaves() const { return t_leaves_; }
    int current_leaf() const { return n_current_leaf_; }

private:
    void after_set_volume(Message& message);
    void after_set_radius(Message& message);
    void on_fill_color(Message& message);
    void on_remove_started(Message& message);
    void on_reset(Message& message);
    void on_destroy(Message& message);

    int volume();
    double leaf_angle(int index);
    engine::Ptr<engine::SkeletonNode> copy_of(const Leaf& leaf, int index);
    void clear_leaves();

    std::vector<Leaf> t_leaves_;
    int n_current_leaf_ = 0;
};
