#pragma once
#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The leave confirmation ("game_leave.csb"), opened by the pause dialog's exit. Its text follows
// the run flag: an untouched board promises the energy back, a touched one warns of the loss.
// Exit applies the leave rule at once and leaves the level when its closing animation ends.
class GameLeaveLayer : public ModalLayer {
public:
    GameLeaveLayer();
    static engine::Ptr<GameLeaveLayer> create() { return engine::make<GameLeaveLayer>(); }

    void close_self() override;
    bool exit() const { return exit_; }

protected:
    void on_frame_event(const std::string& name) override;

private:
    bool exit_ = false;
    engine::Ptr<ButtonWrap> exit_btn_, continue_btn_;
};
