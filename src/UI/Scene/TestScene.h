#pragma once
#include <functional>
#include <string>

#include "GameEx/Foundations/LevelStartRecord.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class Text;
}

// The developer scene, reached only with TEST_MODE 1: starts any level of the level table without
// its entry screen (no energy spent), a weekly board, unlocks levels, roles, skins and cards,
// grants currency, clears the save data and opens the capture tools. Its controls carry names
// so that a script taps them ("menu_clear", "button_enter", "button_plus", ...).
//
//   TestScene::open();   // the layer stack emptied, a new test scene running
class TestScene : public engine::Scene {
public:
    static constexpr double kMenuTextSize = 60;
    static constexpr int kCaptureZOrder = 5;
    static constexpr int kDialogZOrder = 99999;

    static engine::Ptr<TestScene> create() { return engine::make<TestScene>(); }
    // Empties the layer stack and replaces the running scene with a new test scene.
    static void open();
    TestScene();

    // A one-item menu: the text at pos; a tap plays "Click1_Audio", then runs callback.
    engine::Text* add_test_menu(const std::string& name, const std::string& text, std::function<void()> callback,
                                engine::Vec2 pos, double text_size = kMenuTextSize);
    void update_level();
    int level_number() const { return level_number_; }
    // What a start from here carries: the level, the current role's skill at its skill level, no
    // pre-game item; never a seed or a tutorial setting.
    static LevelStartRecord start_record(int level);

    // The tools, as their controls run them.
    void clear_data();
    // Starts the picked level behind the loading scene; with mark_below the levels under it are
    // passed first. A number without a row in the level table starts nothing.
    void start_level(bool mark_below);
    // Marks every level from 1 below the picked one passed; nothing below 1.
    void open_levels();
    void grant_currency();
    void unlock_cards();
    void start_weekly_board();
    void show_capture_tools();
    // The picked level's story dialogs of that trigger type ("LEVEL_START", "LEVEL_FINISH").
    void play_dialogs(const std::string& type);
    void close();

private:
    void add_picture_button(const std::string& name, const std::string& picture, engine::Vec2 pos, engine::Size size,
                            const std::string& label, double label_size, std::function<void()> callback);
    void step_level(int by);
    void mark_levels_below();

    int level_number_ = 1;
    engine::Text* level_text_ = nullptr;
};
