/*
 * Turns timed script lines into a list of touches, plays them into the engine's event dispatcher
 * as a clock passes their times, and prints them back in the same form. parse checks words, order
 * and limits before anything plays, and read is parse with a file in front. feed drives a replay:
 * it moves next_ along the list and passes due lines to play, which calls the dispatcher or, for
 * items, press_slot. s_armed_ carries the skill from an "arm" to the "disarm" after it. Touches
 * put in with add() skip parse's checks, so their caller must keep them in time order.
 */
#include "TouchScript.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "UiInspector.h"
#include "GameEx/Components/Scene/UIComponent.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "UI/Layer/GameBackgroundLayer.h"
#include "UiInspector.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/events/EventRouter.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Utf8.h"
#include "engine/scene/Director.h"

namespace {
// A touch due within this much of the frame's time belongs to that frame.
constexpr double kEps = 1e-6;
// Far beyond any session a finger plays, and what keeps every frame of a replay short.
constexpr std::size_t kMaxLines = 100000;
constexpr int kMaxLinesAFrame = 1000;
constexpr double kFramesASecond = 40;  // the level's frame rate

// strtod stops at the first character it can't use, so the end check refuses "1.5x"; isfinite
// refuses "nan", "inf" and overflow such as "1e999". out may be changed even when the result is
// false.
bool number(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(out);
}

// Typed text that a "text" line holds as written: what has outer blanks, control characters or
// a leading quote (a lone typed space, say) is written as a JSON string instead.
bool plain_words(const std::string& text) {
    // Empty text counts as not plain: a "text" line with nothing after the word would be refused
    // by parse, while a quoted empty string is read back.
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || text.front() == '"') return false;
    // Unsigned, since a signed char makes the bytes of non-ASCII UTF-8 negative, and they would
    // pass for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

const char* TouchScript::word_of(Kind kind) {
    // Without a default case, a compiler that checks enum switches can point out a Kind added
    // without its word.
    switch (kind) {
    case Kind::Down: return "down";
    case Kind::Move: return "move";
    case Kind::Up: return "up";
    case Kind::Cancel: return "cancel";
    case Kind::Arm: return "arm";
    case Kind::Disarm: return "disarm";
    case Kind::Tap: return "tap";
    case Kind::Key: return "key";
    case Kind::Text: return "text";
    }
    return "";
}

std::string TouchScript::skill_of(const std::string& item) {
    // parse accepts an "arm" word when it stands here, and play casts the skill beside it. The
    // words in parse's error message are listed by hand and have to follow this table.
    static const std::pair<const char*, const char*> kSkills[] = {
        {"hammer", "HammerSkill"}, {"bomb", "BombSkill"}, {"candy", "CandySkill"}, {"line", "LineSkill"}, {"move", "MoveSkill"}};
    for (const auto& [word, skill] : kSkills)
        if (item == word) return skill;
    return "";
}

std::optional<TouchScript> TouchScript::read(const std::string& file, std::string& error) {
    // A pipe or a device would be read without end, and cannot be replayed.
    if (!engine::FileUtils::is_file(file)) {
        error = file + ": cannot be read (not a regular file)";
        return std::nullopt;
    }
    const auto text = engine::FileUtils::read_file(file);
    if (!text) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    return parse(*text, file, error);
}

// Stops at the first bad line and gives no partial script. Line numbers in errors count blank and
// comment lines too, so they match what an editor shows.
std::optional<TouchScript> TouchScript::parse(const std::string& text, const std::string& file, std::string& error) {
    TouchScript script;
    script.file_ = file;
    std::istringstream in(text);
    std::string line;
    int number_of_line = 0;
    auto fail = [&](const std::string& cause) {
        error = file + ":" + std::to_string(number_of_line) + ": " + cause;
        return std::nullopt;
    };
    // Times are at least 0, so no line falls in frame -1 and the first one starts a new count.
    double frame = -1;
    int in_frame = 0;
    // Every touch line counts toward the limits, item lines included.
    auto count = [&](double time) -> bool {
        // At 40 frames a second, 0.06 s and 0.07 s (2.4 and 2.8) share frame 2, while 0.08 s (3.2)
        // opens frame 3. Times don't go back, so the lines of one frame are adjacent and one
        // counter is enough.
        const double f = std::floor(time * kFramesASecond);
        in_frame = f == frame ? in_frame + 1 : 1;
        frame = f;
        // Asked before the line is stored: with 99999 lines held the next still fits, and with
        // 100000 it is refused.
        return in_frame <= kMaxLinesAFrame && script.touches_.size() < kMaxLines;
    };
    auto limit = [&] {
        return fail(script.touches_.size() >= kMaxLines
                        ? "more than " + std::to_string(kMaxLines) + " lines"
                        : "more than " + std::to_string(kMaxLinesAFrame) + " lines within one frame (1/40 s)");
    };
    while (std::getline(in, line)) {
        ++number_of_line;
        // A CRLF file leaves this at the end of each line. Splitting into words would drop it, but
        // a "text" line takes its words from the raw line and would type it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // The stream yields no empty words, so w[0][0] exists. A '#' later in the line, as in
        // NAME#2, starts no comment.
        if (w.empty() || w[0][0] == '#') continue;
        const bool item_line = w.size() >= 2 && (w[1] == "arm" || w[1] == "disarm");
        const bool named_line = w.size() >= 2 && (w[1] == "tap" || w[1] == "key" || w[1] == "text");
        if (item_line || named_line) {
            Touch t;
            t.line = number_of_line;
            if (!number(w[0], t.time) || t.time < 0) return fail("the time \"" + w[0] + "\" is not a number of seconds >= 0");
            // Equal times pass and play in the order written, as a press and its release in one
            // instant need.
            if (!script.touches_.empty() && t.time < script.touches_.back().time)
                return fail("the time " + w[0] + " comes before the line above");
            if (w[1] == "tap") {
                if (w.size() != 3) return fail("expected \"<seconds> tap NAME\" or \"<seconds> tap NAME#k\"");
                t.kind = Kind::Tap;
                t.item = w[2];
                // The last '#' splits the name: "row#3" is the third "row", and "a#b#2" the second
                // "a#b". A '#' in first place belongs to the name, so "#3" is a whole name with
                // index 1.
                if (const auto hash = w[2].rfind('#'); hash != std::string::npos && hash > 0) {
                    double k = 0;
                    if (!number(w[2].substr(hash + 1), k) || k < 1 || k != std::floor(k))
                        return fail("the widget \"" + w[2] + "\": k in NAME#k counts from 1");
                    t.item = w[2].substr(0, hash);
                    t.index = static_cast<int>(k);
                }
            } else if (w[1] == "key") {
                // play sends any word other than "back" and "delete" to the return key, so a key
                // allowed here needs its own branch there.
                if (w.size() != 3 || (w[2] != "back" && w[2] != "return" && w[2] != "delete"))
                    return fail("expected \"<seconds> key back\", \"<seconds> key return\" or \"<seconds> key delete\"");
                t.kind = Kind::Key;
                t.item = w[2];
            } else if (w[1] == "text") {
                if (w.size() < 3) return fail("expected \"<seconds> text WORDS\"");
                // The words as written after "text ", inner spaces kept.
                const std::size_t at = line.find("text");
                t.item = line.substr(line.find_first_not_of(" \t", at + 4));
                while (!t.item.empty() && (t.item.back() == ' ' || t.item.back() == '\t')) t.item.pop_back();
                if (t.item.front() == '"') {
                    // What doesn't parse as a JSON string, such as an unclosed quote, stays as
                    // typed, quote included.
                    const auto quoted = engine::parse_json(t.item);
                    if (quoted && quoted->is_string()) t.item = quoted->as_string();
                }
                // A field takes what a keyboard types, and a keyboard types UTF-8.
                if (!engine::Utf8::valid(t.item)) return fail("the text is not UTF-8");
                t.kind = Kind::Text;
            } else if (w[1] == "disarm") {
                if (w.size() != 2) return fail("expected \"<seconds> disarm\"");
                t.kind = Kind::Disarm;
            } else {
                if (w.size() != 3 || skill_of(w[2]).empty())
                    return fail("expected \"<seconds> arm <hammer|bomb|candy|line|move>\"");
                t.kind = Kind::Arm;
                t.item = w[2];
            }
            if (!count(t.time)) return limit();
            script.touches_.push_back(t);
            continue;
        }
        if (w.size() != 4) return fail("expected \"<seconds> <down|move|up|cancel> <x> <y>\", got " +
                                       std::to_string(w.size()) + " fields");
        Touch t;
        t.line = number_of_line;
        if (!number(w[0], t.time) || t.time < 0) return fail("the time \"" + w[0] + "\" is not a number of seconds >= 0");
        if (!script.touches_.empty() && t.time < script.touches_.back().time)
            return fail("the time " + w[0] + " comes before the line above");
        if (w[1] == "down") t.kind = Kind::Down;
        else if (w[1] == "move") t.kind = Kind::Move;
        else if (w[1] == "up") t.kind = Kind::Up;
        else if (w[1] == "cancel") t.kind = Kind::Cancel;
        else return fail("unknown touch \"" + w[1] + "\" (down, move, up or cancel)");
        if (!number(w[2], t.location.x) || !number(w[3], t.location.y))
            return fail("the point \"" + w[2] + " " + w[3] + "\" is not two numbers");
        if (!count(t.time)) return limit();
        script.touches_.push_back(t);
    }
    return script;
}

// The slot of the item is pressed on the HUD, so the bag's stock and the use limits decide as
// they do for a player's finger; withdrawing presses the armed slot again.
void TouchScript::press_slot(const std::string& skill, bool withdraw) {
    auto* scene = GameGlobals::get().Scene.get();
    auto* ui = scene ? dynamic_cast<UIComponent*>(scene->get_component("ui_component")) : nullptr;
    GameBackgroundLayer* hud = ui ? ui->hud() : nullptr;
    // Slot 0 stands for no slot: no scene, no HUD or no slot for the skill. All three are logged
    // and the replay goes on, unlike a tap on a missing widget, which ends feed.
    const int slot = hud ? hud->slot_of_skill(skill) : 0;
    if (!slot) {
        engine::log("touch script: no unlocked item slot casts " + skill + "; the line is skipped");
        return;
    }
    // With no item in use there is nothing to withdraw, and pressing the slot would act as a new
    // arm.
    if (withdraw && !hud->is_using()) return;
    hud->tap_slot(slot);
}

// Catches up after a slow frame: a call at 1.0 plays waiting lines of 0.2, 0.9 and 1.0 in order.
// next_ moves on before play runs, so a line that fails isn't tried again by a later call.
bool TouchScript::feed(double clock, std::string& error) {
    while (next_ < touches_.size() && touches_[next_].time <= clock + kEps)
        if (!play(touches_[next_++], error)) return false;
    return true;
}

// Touches go out under id 0, so a script plays one finger. The widget of a tap is looked up here,
// at play time, because the layout may have changed since the script began.
bool TouchScript::play(const Touch& t, std::string& error) {
    auto& events = engine::Director::instance().event_dispatcher();
    switch (t.kind) {
        case Kind::Down: events.touch_began(0, t.location); break;
        case Kind::Move: events.touch_moved(0, t.location); break;
        case Kind::Up: events.touch_ended(0, t.location); break;
        case Kind::Cancel: events.touch_cancelled(0); break;
        case Kind::Arm:
            s_armed_ = skill_of(t.item);
            press_slot(s_armed_, false);
            // Told even when press_slot skipped the line, so a recording of this replay holds the
            // same item lines.
            if (item_observer_) item_observer_(t);
            break;
        case Kind::Disarm:
            press_slot(s_armed_, true);
            if (item_observer_) item_observer_(t);
            break;
        case Kind::Tap: {
            const auto widget = UiInspector::find(t.item, t.index);
            if (!widget) {
                error = file_ + ":" + std::to_string(t.line) + ": no visible widget \"" + t.item +
                        (t.index > 1 ? "#" + std::to_string(t.index) : "") + "\" to tap; on screen: " +
                        UiInspector::names_on_screen();
                return false;
            }
            // The entry is a copy, so its centre still serves the release if the press closes the
            // dialog the widget was on.
            events.touch_began(0, widget->centre);
            events.touch_ended(0, widget->centre);
            break;
        }
        case Kind::Key:
            if (t.item == "back") events.back_key();
            else if (t.item == "delete") events.backspace_key();
            else events.return_key();
            break;
        case Kind::Text: events.text_input(t.item); break;
    }
    return true;
}

// The reverse of parse for one line: a tap at 1.5 on the second "buy" gives "1.500000 tap buy#2".
// Rounding to six decimals can make two times equal but can't swap them, so the order check still
// passes on reading back.
std::string TouchScript::line_of(const Touch& touch) {
    char buffer[128];
    if (touch.kind == Kind::Tap || touch.kind == Kind::Key || touch.kind == Kind::Text) {
        std::snprintf(buffer, sizeof buffer, "%.6f %s ", touch.time, word_of(touch.kind));
        const std::string which = touch.kind == Kind::Tap && touch.index > 1 ? "#" + std::to_string(touch.index) : "";
        const bool quoted = touch.kind == Kind::Text && !plain_words(touch.item);
        // Names and typed text are joined outside the fixed buffer, which holds just the time and
        // the word, so long ones aren't cut.
        return buffer + (quoted ? engine::to_json(engine::Value(touch.item)) : touch.item) + which + "\n";
    }
    if (touch.kind == Kind::Arm || touch.kind == Kind::Disarm) {
        std::snprintf(buffer, sizeof buffer, "%.6f %s%s%s\n", touch.time, word_of(touch.kind),
                      touch.item.empty() ? "" : " ", touch.item.c_str());
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.6f %s %.3f %.3f\n", touch.time, word_of(touch.kind), touch.location.x,
                  touch.location.y);
    return buffer;
}

// Writes the whole list, played or not. Comments and blank lines of a file that was read aren't
// kept.
std::string TouchScript::text() const {
    std::string out;
    for (const Touch& t : touches_) out += line_of(t);
    return out;
}
