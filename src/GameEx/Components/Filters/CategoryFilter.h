#pragma once
#include "GameEx/Components/Filters/Filter.h"

class Category;

// Tag expressions: only "=" is supplied, true when having the tag equals the item's boolean;
// a value other than true or false never matches.
class CategoryFilter : public Filter {
public:
    explicit CategoryFilter(const Category& target) : c_target_(&target) {}

protected:
    bool equal_(const engine::Value& key, const engine::Value& value) const override;

private:
    const Category* c_target_;
};
