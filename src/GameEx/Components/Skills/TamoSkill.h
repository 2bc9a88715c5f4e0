#pragma once
#include <string>
#include <utility>

#include "GameEx/Components/Skills/RoleSkill.h"

// The skill of "role_101": each particle turns a plain piece into a line piece (skill level 1
// and 2), a cross piece (3 and 4), or at level 5 one of a pair drawn at every cast.
class TamoSkill : public RoleSkill {
public:
    TamoSkill();
    // The pair of level 5 for a draw r of 1 to 10.
    static std::pair<std::string, std::string> pair_of(int64_t r);

protected:
    engine::Value target_query() const override;
    void before_targets() override;
    void land_on(GameObject* target, const engine::Vec2& board_position, int index) override;

private:
    std::pair<std::string, std::string> t_pair_{"LineSugar", "LineSugar"};
};
