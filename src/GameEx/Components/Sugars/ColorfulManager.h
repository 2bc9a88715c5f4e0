#pragma once
#include <vector>

#include "GameEx/Foundations/GameObject.h"

// The game scene's keeper of the colourful pieces on the board: it passes the colour of the link
// being drawn ("color_defined") and its end ("color_undefined") on to each of them. A piece leaves
// the set when it leaves the board, also silently, so a piece the pool hands out again is never
// sent the colour of a board it is no longer on.
class ColorfulManager : public GameObject {
public:
    ColorfulManager();

    std::size_t size() const { return t_pieces_.size(); }

private:
    void on_add_sugar(Message& message);
    void on_remove_sugar(Message& message);
    void on_relay(Message& message);

    std::vector<ObjectHandle<>> t_pieces_;
};
