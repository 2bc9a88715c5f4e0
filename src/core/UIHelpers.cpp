/*
 * Small helpers for clocks, counting labels, looping node animations and text. The cycle helpers
 * all build on squash and differ in base scale, speed, pause and tag. The text helpers work on
 * their arguments alone, while the animation helpers hand an action or a timer to the node and
 * return at once.
 */
#include "core/UIHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Hide.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/ui/Text.h"

namespace {

// Patterns with two fields simply ignore c. Output beyond 63 characters is cut.
std::string format(const char* fmt, long a, long b, long c = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

// The squash-and-stretch of the three cycle helpers, for base scale (bx, by) and unit time u.
engine::Ptr<engine::RepeatForever> squash(double bx, double by, double u, double pause) {
    using engine::ScaleTo;
    // The scalings last 18 units in all and end on the base scale, so each round begins where the
    // last one stopped. With kCycleUnit and a pause of 0.5 a round takes 18 * 0.033 + 0.5 = 1.094
    // s.
    return engine::RepeatForever::create(engine::Sequence::create(
        ScaleTo::create(4 * u, 0.9 * bx, 1.1 * by), ScaleTo::create(3 * u, 1.1 * bx, 0.9 * by),
        ScaleTo::create(3 * u, 0.9 * bx, 1.05 * by), ScaleTo::create(3 * u, 1.05 * bx, 0.97 * by),
        ScaleTo::create(3 * u, 0.98 * bx, 1.0 * by), ScaleTo::create(2 * u, 1.0 * bx, 1.0 * by),
        engine::DelayTime::create(pause)));
}

constexpr double kCycleUnit = 0.033;
constexpr double kElasticUnit = 0.066;

void run_cycle(engine::Node* node, double bx, double by) {
    auto cycle = squash(bx, by, kCycleUnit, 0.5);
    // The tag lets other code find or stop the action on the node.
    cycle->set_tag(CYCLE_ACTION_TAG);
    node->run_action(cycle.get());
}

}  // namespace

// Minutes do not wrap into hours: 125 gives "02:05" and 3725 gives "62:05".
std::string get_electronic_clock_m_s(long seconds) {
    long m = seconds / 60;
    return format("%02ld:%02ld", m, seconds - 60 * m);
}

// 3725 gives "01:02:05".
std::string get_electronic_clock_h_m_s(long seconds) {
    long h = seconds / 3600;
    long m = (seconds - 3600 * h) / 60;
    return format("%02ld:%02ld:%02ld", h, m, seconds - 3600 * h - 60 * m);
}

double get_node_width(const engine::Node* node) { return node ? node->content_size().width : 0; }
double get_node_height(const engine::Node* node) { return node ? node->content_size().height : 0; }

long get_table_length(const engine::Value& table) {
    return table.is_table() ? static_cast<long>(table.as_table().size()) : 0;
}

// Counts upwards and returns the timer's key, with which the caller can stop it early. From 0 to
// 100 over ten intervals it shows 10, 20 and so on up to 100. The serial keeps keys distinct, and
// a null text still gets one.
std::string text_count_action(engine::Text* text, double start, double end, double duration) {
    static unsigned long serial = 0;
    std::string key = "text_count_action_" + std::to_string(++serial);
    if (!text) return key;
    double step = kCountInterval / duration * (end - start);
    // Shared, so that copies of the callback advance one count.
    auto ticks = std::make_shared<long>(0);
    engine::Text* target = text;
    text->schedule(
        [target, ticks, start, step, end, key](double) {
            // The same step every tick, counted rather than summed so that no rounding creeps in.
            double current = start + static_cast<double>(++*ticks) * step;
            // Shows end itself, so overshooting the last step leaves no wrong number.
            if (current >= end) {
                target->set_string(std::to_string(static_cast<long long>(end)));
                target->unschedule(key);
                return;
            }
            target->set_string(std::to_string(static_cast<long long>(current)));
        },
        key, kCountInterval);
    return key;
}

// Takes the node's scale at this moment as the base, so a call in the middle of a squash would
// keep the distorted scale. origin_cycle_action uses 1.0 whatever the scale is.
void move_cycle_action(engine::Node* node) {
    if (node) run_cycle(node, node->scale_x(), node->scale_y());
}

void origin_cycle_action(engine::Node* node) {
    if (node) run_cycle(node, 1.0, 1.0);
}

void elastic_action(engine::Node* node) {
    if (!node) return;
    auto action = squash(node->scale_x(), node->scale_y(), kElasticUnit, 3.0);
    action->set_tag(ELASTIC_ACTION_TAG);
    node->run_action(action.get());
}

void springsale_action(engine::Node* node) {
    if (!node) return;
    // Four turns of 0.099 s, then a rest of 1 s; the last turn returns to 0, so the rest is spent
    // level.
    constexpr double t = 3 * kCycleUnit;
    using engine::RotateTo;
    node->run_action(engine::RepeatForever::create(engine::Sequence::create(RotateTo::create(t, 5), RotateTo::create(t, -5),
                                                                            RotateTo::create(t, 5), RotateTo::create(t, 0),
                                                                            engine::DelayTime::create(1.0)))
                         .get());
}

void set_list_fade_out(engine::Node* list) {
    if (list) list->run_action(engine::Sequence::create(engine::FadeOut::create(1.0 / 12), engine::Hide::create()).get());
}

// The node must not be null; unlike the helpers above, this one does not check.
void run_after(engine::Node* node, double delay, std::function<void()> fn) {
    node->run_action(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))).get());
}

// The pattern needs exactly one int field, as in "item_%d". Names are cut at 31 characters.
std::string indexed_name(const char* pattern, int i) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

void keep_on_one_line(engine::Text* text) {
    // Read before the text area is reset, then given back as the maximum width. A text without a
    // fixed width is left as it is.
    const double width = text->label()->dimensions().width;
    if (width <= 0) return;
    text->set_text_area({});
    text->set_max_width(width);
}

// Width of the widest box centred on x that stays between left and right: x = 30 in 0 to 100 gives
// 2 * 30 = 60. Outside the range it is 0.
double centred_room(double x, double left, double right) { return 2 * std::max(0.0, std::min(x - left, right - x)); }

// Puts the words in place of %d and %s in order, treating both alike, and turns %% into %.
// "%d/%s%%" with 3 and x gives "3/x%". Inserted words are not scanned again, so a % inside them
// stays.
std::string fill_text(const std::string& text, const std::vector<std::string>& words) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            char c = text[i + 1];
            if (c == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Once the words run out, the remaining placeholders are copied unchanged, as is a %
            // at the very end.
            if ((c == 'd' || c == 's') && next < words.size()) {
                out += words[next++];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
