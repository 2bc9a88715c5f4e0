#pragma once

// Binds the class keys of the level's scene to their classes, so that the object factory can
// make them. Start-up calls it once; calling it again changes nothing.
class SceneClasses {
public:
    static void register_all();
};
