#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "UI/Layer/ModalLayer.h"
#include "UI/Widget/WheelLights.h"

class BagRewardWidget;
class ButtonWrap;
class MaskLayer;

// The daily lucky wheel ("luckyroller.csb"): eight prizes, one free spin a day and two more for
// 25 jewels each. A press pays, draws, counts, saves and grants at once; the wheel then turns
// 9 s onto the drawn prize's sector, rolling back over a peg it stopped just past. The rim's
// lights chase while it waits, run with it while it turns and flash when it has stopped.
//
//   auto wheel = WheelLayerEx::create(server_time);
//   wheel->set_luck_free_callback([] { /* hide the hub's badge */ });
//   LayerManager::getInstance().add_layer_to_scene(wheel.get());
//
// Closing during a spin keeps the prize; the end-of-spin steps then do not run.
class WheelLayerEx : public ModalLayer {
public:
    enum BUTTON_MODE { FREE = 1, PAY = 2, DISABLE = 3 };
    static constexpr int kSlots = 8;
    static constexpr double kSlotStep = 45;
    static constexpr double kOverloadWindow = 11;
    static constexpr double kTurnTime = 9;
    static constexpr int kTurns = 5;
    static constexpr int BACKWARD_ACTION_TAG = 1;

    explicit WheelLayerEx(int64_t time_stamp);
    static engine::Ptr<WheelLayerEx> create(int64_t time_stamp) { return engine::make<WheelLayerEx>(time_stamp); }

    void set_luck_free_callback(std::function<void()> callback) { luck_free_callback_ = std::move(callback); }
    void set_button_callback(std::function<void()> callback) { ok_callback_ = std::move(callback); }
    void close_self() override;

    BUTTON_MODE button_mode() const { return mode_; }
    bool spinning() const { return spinning_; }
    // Prize row (1..8) of the last spin, 0 before any.
    int last_prize() const { return last_prize_; }
    double wheel_rotation() const;
    const WheelLights& lights() const { return *lights_; }

    // The geometry of the rim: the sector under the pointer at rotation R (0-based, prize row
    // minus 1, modulo 8) and how far R lies past its last peg, in [0, 45).
    static int index_of(double rotation);
    static double overload_of(double rotation);
    // Where a turn onto prize row i stops for a uniform u in [0, 1), and where the wheel rests
    // after its roll-back (which it makes when it stopped within 11 degrees past a peg). The rest
    // lies inside the row's sector for every u.
    static double target_angle(int row, double u);
    static double rest_angle(double stop);
    // The roll-back for a stop that lies o degrees past a peg: degrees and seconds; none past 11.
    static double roll_back_degrees(double overload);

private:
    void init_data();
    void set_item();
    void change_button_mode(BUTTON_MODE mode);
    void set_rotate_price(int price);
    void press();
    void rotate(int target_index, std::function<void()> finish);
    void rotate_complete();
    void end_of_spin(int row);
    void update_pointer();
    void install_stick();
    int price_of(int spins_made) const;

    int64_t time_stamp_;
    engine::Value prizes_, prices_;
    std::function<void()> luck_free_callback_, ok_callback_, finish_callback_;
    engine::Ptr<ButtonWrap> wrap_ok_, wrap_close_;
    engine::Widget* wheel_ = nullptr;
    engine::Widget* pointer_ = nullptr;
    engine::Ptr<MaskLayer> dim_;
    engine::Ptr<BagRewardWidget> bag_reward_;
    std::unique_ptr<WheelLights> lights_;
    BUTTON_MODE mode_ = FREE;
    bool spinning_ = false;
    int last_prize_ = 0;
    int last_index_ = 0;
    double last_overload_ = 0, last_pointer_overload_ = 0;
};
