#pragma once
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Components/Selectors/Selector.h"

// Lists the pieces overlapping the disc of "select_radius" around the request's position, or
// around its owner when the request gives none, that pass "filter".
class CircleSelector : public Selector {
public:
    CircleSelector();

protected:
    engine::Value select(const Request& request) override;

private:
    void on_destroy(Message& message);
    engine::Ptr<QueryShape> c_shape_;
};
