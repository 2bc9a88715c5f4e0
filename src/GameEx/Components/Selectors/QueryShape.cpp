/*
 * Builds a new unit shape on each call, either a circle or a box.
 */
#include "GameEx/Components/Selectors/QueryShape.h"

engine::Ptr<QueryShape> QueryShape::circle() { return engine::make<QueryShape>(engine::PhysicsShape::circle(1)); }

engine::Ptr<QueryShape> QueryShape::box() { return engine::make<QueryShape>(engine::PhysicsShape::box({1, 1})); }
