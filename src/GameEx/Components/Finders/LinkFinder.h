#pragma once
#include "GameEx/Components/Selectors/QueryShape.h"
#include "GameEx/Foundations/GameObject.h"

// Names the free neighbours that could extend a colour link from a piece: the pieces of its
// colour in state "normal" whose shapes come within "select_range" of it.
class LinkFinder : public GameObject {
public:
    LinkFinder();
    // The set (a table keyed by piece) of the piece's free neighbours of its colour.
    engine::Value search_link(GameObject& piece);

private:
    void on_find_link(Message& message);
    void on_destroy(Message& message);
    engine::Ptr<QueryShape> c_circle_;
};
