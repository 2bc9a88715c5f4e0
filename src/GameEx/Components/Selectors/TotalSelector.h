#pragma once
#include "GameEx/Components/Selectors/Selector.h"

// Lists every visible removable piece of the board in state "normal": the kinds a whole-board
// blast takes.
class TotalSelector : public Selector {
public:
    TotalSelector();

protected:
    engine::Value select(const Request& request) override;

private:
    engine::Value t_category_filter_;
    engine::Value t_property_filter_;
};
