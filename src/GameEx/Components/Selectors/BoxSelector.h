#pragma once
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Components/Selectors/Selector.h"

// Lists the pieces overlapping a rectangle of "select_size" centred on "position" and turned
// clockwise by "select_rotation" degrees, that pass "filter". The owner moves the box by setting
// these properties between questions; the request's own position is not used.
class BoxSelector : public Selector {
public:
    BoxSelector();

protected:
    engine::Value select(const Request& request) override;

private:
    void on_destroy(Message& message);
    engine::Ptr<QueryShape> c_shape_;
};
