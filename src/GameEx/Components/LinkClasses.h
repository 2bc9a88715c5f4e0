#pragma once

// Binds the class keys of the link and its previews, the generators, the removers, the emitters,
// the hint finder, the shuffler and the touch handlers to their classes. Calling it again
// changes nothing.
class LinkClasses {
public:
    static void register_all();
};
