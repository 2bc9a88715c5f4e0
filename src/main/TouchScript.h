#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// Timed touches in the form "<seconds> <down|move|up|cancel> <x> <y>", one a line, seconds from
// the level's start and x, y in screen design units: read from a file to play a level headless,
// or written from a window session so that it replays. The lines "<seconds> arm <item>" (hammer,
// bomb, candy, line or move) and "<seconds> disarm" press an item slot on the HUD: the item is
// armed only when the bag holds it, as for a finger, and disarm withdraws the one armed. A script
// holds at most 100000 lines and 1000 within one frame (1/40 s).
class TouchScript {
public:
    enum class Kind { Down, Move, Up, Cancel, Arm, Disarm };
    struct Touch {
        double time = 0;
        Kind kind = Kind::Down;
        engine::Vec2 location;
        std::string item = {};  // Arm: the item's word
    };
    // The scene component of an item word ("bomb" -> "BombSkill"); empty for an unknown word.
    static std::string skill_of(const std::string& item);

    // The script of a file; nullopt and error ("FILE:LINE: cause") when a line cannot be read.
    // Blank lines and lines starting with '#' are skipped.
    static std::optional<TouchScript> read(const std::string& file, std::string& error);
    static std::optional<TouchScript> parse(const std::string& text, const std::string& file, std::string& error);

    const std::vector<Touch>& touches() const { return touches_; }
    // Hands every touch due by level_time (and not yet handed) to the engine's dispatcher.
    void feed(double level_time);
    bool done() const { return next_ >= touches_.size(); }

    // One line of the form, with a newline.
    static std::string line_of(const Touch& touch);
    static const char* word_of(Kind kind);

    void add(const Touch& touch) { touches_.push_back(touch); }
    std::string text() const;

private:
    static void press_slot(const std::string& skill, bool withdraw);
    std::vector<Touch> touches_;
    std::size_t next_ = 0;
    std::string s_armed_;  // the skill of the last "arm", which "disarm" withdraws
};
