#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/ObjectHandle.h"
#include "engine/base/Value.h"
#include "engine/scene/Scene.h"

class ButtonWrap;
class GameObject;

// What a running tutorial step shows over everything: a mask that eats every touch (dimmed by
// `mask_opacity`), the nodes it points at lifted above the mask so that only they take touches,
// a halo and a hand on them, and a speaker's line or an instruction picture with an OK button
// that sends "TUTORIAL_OK_PRESSED". Built in code; only the tutorial engine makes one.
//
//   auto overlay = TutorialInterface::create();
//   overlay->init_with_config(step["interface_config"]);
//   overlay->start();     // on the running scene now; the content follows one frame later
//   ...
//   overlay->finish();    // targets back where they were, the overlay gone
//
// Targets are held for the overlay's life, so none is freed under it; a target that has left
// its place meanwhile (removed, or its parent or scene gone) is not put back.
class TutorialInterface : public engine::Layer {
public:
    static constexpr int kZOrder = 99999999;
    static constexpr int kTargetZOrder = 1;
    static constexpr int kContentZOrder = 3;
    static constexpr int kTravelHandZOrder = 99999;
    static constexpr int kHaloZOrder = 999;
    static constexpr int kHandZOrder = 1000;
    static constexpr const char* kHandName = "TUTORIAL_HAND";
    static constexpr const char* kHaloName = "TUTORIAL_HALO";
    // The OK buttons of the dialog box and of the instruction picture, by name for scripts.
    static constexpr const char* kDialogOkName = "tutorial_dialog_ok";
    static constexpr const char* kInstructionOkName = "tutorial_instruction_ok";
    static constexpr const char* kOkEvent = "TUTORIAL_OK_PRESSED";

    TutorialInterface();
    static engine::Ptr<TutorialInterface> create() { return engine::make<TutorialInterface>(); }

    void init_with_config(const engine::Value& config);
    void start();
    // Once; a second call does nothing.
    void finish();

    struct Target {
        engine::Ptr<engine::Node> node, parent;
        ObjectHandle<GameObject> piece;  // set when the target is a game object
        engine::Vec2 position, world_position;
        int z_order = 0;
        std::string hand_action;
        bool rune = false, highlight = false, lifted = false;
    };
    const std::vector<Target>& targets() const { return targets_; }
    engine::Node* mask() const { return mask_.get(); }
    bool built() const { return built_; }
    // Whether an overlay on the running scene points into `screen`, one of its dialogs: such a
    // step ends only on a touch there, so the dialog must stay while it runs.
    static bool points_into(const engine::Node* screen);

private:
    void build();
    void search_indication_target();
    void create_highlight();
    void create_halo();
    void create_hand();
    void create_dialog();
    void create_instruction();
    engine::Ptr<ButtonWrap> ok_button(engine::Node* parent, const char* key, const char* name, engine::Vec2 at, int z);
    // Whether the target is still where the overlay may touch it.
    bool still_there(const Target& t) const;

    engine::Value config_;
    engine::Ptr<engine::Node> mask_;
    std::vector<Target> targets_;
    engine::Ptr<engine::Node> travel_hand_, dialog_, instruction_;
    std::vector<engine::Ptr<ButtonWrap>> buttons_;
    bool built_ = false, finished_ = false;
};
