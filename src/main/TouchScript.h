#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// Timed input, one line each, seconds first: "<s> <down|move|up|cancel> <x> <y>" (x, y in screen
// design units); "<s> tap NAME" or "<s> tap NAME#k" touches the centre of the visible widget of
// that name (the k-th in --dump-ui order, else the topmost) and lets normal hit-testing decide
// what takes it; "<s> key back", "<s> key return", "<s> key delete" (Backspace: the last character
// of the focused text field, else the back key); "<s> text WORDS" types into the focused text
// field (WORDS as a JSON string: exactly what it holds, outer spaces included); "<s> arm
// <hammer|bomb|candy|line|move>" and "<s> disarm" press an item slot as the HUD does (the item
// is armed only when the bag holds it, as for a finger). Read from a file to play
// a session headless, or written from a window session so that it replays. A script holds at
// most 100000 lines and 1000 within one frame (1/40 s).
class TouchScript {
public:
    enum class Kind { Down, Move, Up, Cancel, Arm, Disarm, Tap, Key, Text };
    struct Touch {
        double time = 0;
        Kind kind = Kind::Down;
        engine::Vec2 location;
        std::string item = {};  // Arm: the item's word; Tap: the widget's name; Key: back, return or delete;
                                // Text: the words
        int index = 1;          // Tap: which of the widgets of that name, from 1
        int line = 0;           // where it stands in its file (0: not read from one)
    };
    // The scene component of an item word ("bomb" -> "BombSkill"); empty for an unknown word.
    static std::string skill_of(const std::string& item);

    // The script of a file; nullopt and error ("FILE:LINE: cause") when a line cannot be read.
    // Blank lines and lines starting with '#' are skipped.
    static std::optional<TouchScript> read(const std::string& file, std::string& error);
    static std::optional<TouchScript> parse(const std::string& text, const std::string& file, std::string& error);

    const std::vector<Touch>& touches() const { return touches_; }
    // Hands every touch due by `clock` (and not yet handed) to the engine's dispatcher. False
    // and error ("FILE:LINE: cause", with what is on screen) when a tap names no visible widget.
    bool feed(double clock, std::string& error);
    bool done() const { return next_ >= touches_.size(); }
    // Told of every "arm" and "disarm" line as it is played: they press the HUD's slot without a
    // touch, so a recorder would not see them otherwise.
    void set_item_observer(std::function<void(const Touch&)> observer) { item_observer_ = std::move(observer); }

    // One line of the form, with a newline.
    static std::string line_of(const Touch& touch);
    static const char* word_of(Kind kind);

    void add(const Touch& touch) { touches_.push_back(touch); }
    std::string text() const;

private:
    bool play(const Touch& t, std::string& error);
    static void press_slot(const std::string& skill, bool withdraw);

    std::string file_;
    std::vector<Touch> touches_;
    std::size_t next_ = 0;
    std::string s_armed_;  // the skill of the last "arm", which "disarm" withdraws
    std::function<void(const Touch&)> item_observer_;
};
