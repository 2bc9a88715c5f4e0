#pragma once

// Binds the class keys of the board's selectors, colliders, impulser, frame, walls, pieces and the
// managers of piece kinds, with their visuals, to their classes, so that the object factory can
// make them. Start-up calls it once; calling it again changes nothing.
class BoardClasses {
public:
    static void register_all();
};
