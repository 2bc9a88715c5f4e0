#pragma once
#include "GameEx/Foundations/GameObject.h"

// The static frame of the board: an edge chain that the frame makes itself. "edges" and
// "rotation" set on the frame reach the chain by name; the frame's own "material" replaces the
// chain's default.
class FrameSugar : public GameObject {
public:
    FrameSugar();
};
