#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace engine {
class Text;
}

// Helpers every screen may call: clock texts, node sizes, table sizes, a count-up in a text and
// the looping actions that draw the eye to buttons. They keep no state; a timer or action they
// start belongs to the node given.

// "%02d:%02d" of whole minutes (not capped at 59) and seconds.
std::string get_electronic_clock_m_s(long seconds);
// "%02d:%02d:%02d" of whole hours (any number of digits), minutes and seconds.
std::string get_electronic_clock_h_m_s(long seconds);

double get_node_width(const engine::Node* node);
double get_node_height(const engine::Node* node);
// Every entry, not only the list part; 0 for a value that is not a table.
long get_table_length(const engine::Value& table);

// A name laid out in a one-line area stays on that line: the area gives way to a most width of
// its width, so a long name is drawn smaller where it stands instead of wrapping out of the
// area's height over what lies below. Once is enough; a text without an area is left as it is.
void keep_on_one_line(engine::Text* text);

// The widest a text centred at x can be and stay between left and right (0 when x lies outside):
// a count of many digits is then drawn smaller about its place instead of over its neighbours.
double centred_room(double x, double left, double right);

// Counts the text up from start to end over duration seconds: every 0.033 s the value grows by
// 0.033 / duration x (end - start) and the text shows it without its fraction; the tick that
// reaches the end shows the end and stops. The entry runs on the text's scheduler (it stops with
// the text); its key is returned so that the caller can stop it sooner (unschedule).
std::string text_count_action(engine::Text* text, double start, double end, double duration);
constexpr double kCountInterval = 0.033;

// Endless squash-and-stretch around the node's scale at the call, 0.5 s rest; the action of
// either carries CYCLE_ACTION_TAG.
void move_cycle_action(engine::Node* node);
// The same around scale 1.0, whatever the node's scale.
void origin_cycle_action(engine::Node* node);
constexpr int CYCLE_ACTION_TAG = 10002;
// A slower squash-and-stretch, 3.0 s rest; its action carries ELASTIC_ACTION_TAG.
void elastic_action(engine::Node* node);
constexpr int ELASTIC_ACTION_TAG = 10001;
// Endless wobble by rotation: 5, -5, 5, 0 degrees, 0.099 s each, then 1.0 s rest.
void springsale_action(engine::Node* node);
// Fades the list out in 1/12 s, then hides it (list views do not fade with a closing timeline).
void set_list_fade_out(engine::Node* list);

// Runs fn once, delay seconds from now, as an action of the node: it waits while the node's
// actions are paused and never runs once the node has gone.
void run_after(engine::Node* node, double delay, std::function<void()> fn);
// A node name of a numbered family: the pattern ("button_%d", a constant of the code) with i.
std::string indexed_name(const char* pattern, int i);

// A text of the tables with its "%d" and "%s" filled, in order, by the given words, and "%%" as
// "%". The text is data, never a printf format: a placeholder without a word stays as it is.
std::string fill_text(const std::string& text, const std::vector<std::string>& words);
