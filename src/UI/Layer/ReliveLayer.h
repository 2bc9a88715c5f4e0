#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UI/Layer/ModalLayer.h"

class ButtonWrap;

// The continue offer over a level about to be lost ("relive.csb"): out of moves (with a
// countdown from 9), after a timing bomb, or in a weekly run. Exactly one of its two handlers
// runs, once: the paid continue after "go_on", or the decline after "give_up".
//
//   auto offer = ReliveLayer::create(ReliveLayer::Relive_Type::Normal);
//   offer->setCurrentStage(goals);
//   offer->set_relive_times(n);
//   offer->set_die_callback(lose);
//   offer->set_relive_callback(go_on);
//   LayerManager::getInstance().add_layer_to_scene(offer.get());
class ReliveLayer : public ModalLayer {
public:
    enum class Relive_Type { Normal = 1, Boom = 2, Tournament = 3 };
    // One goal of the row: its kind, what is still to collect and the level's total.
    struct Goal {
        std::string kind;
        int left = 0, total = 0;
    };
    static constexpr int kCountFrom = 9;
    static constexpr const char* kSaleName = "复活";

    explicit ReliveLayer(Relive_Type type);
    static engine::Ptr<ReliveLayer> create(Relive_Type type) { return engine::make<ReliveLayer>(type); }

    void set_is_boss(bool boss) { boss_ = boss; }
    void setCurrentStage(const std::vector<Goal>& goals);
    void set_relive_times(int n);
    void set_relive_bomb_times(int n);
    void set_die_callback(std::function<void()> f) { die_ = std::move(f); }
    void set_relive_callback(std::function<void()> f) { relive_ = std::move(f); }
    // Declines without the treasure offer; nothing while a payment is pending or once ending.
    void close_self() override;

    // The continue button: pays by the row's currency, then continues.
    void press_continue();
    // The close button: declines; the treasure offer comes first.
    void press_close();

    int countdown() const { return index_; }
    int cost() const { return cost_; }
    bool paying() const { return paying_; }

private:
    void on_open_end() override;
    void on_frame_event(const std::string& name) override;
    void price(const engine::Value& row);
    void step_down();
    void go_on();
    void give_up(bool treasure);

    Relive_Type type_;
    bool boss_ = false, paying_ = false, ending_ = false, treasure_ = false;
    std::string currency_ = "rmb";
    int cost_ = 0, index_ = kCountFrom;
    std::function<void()> relive_, die_;
    engine::Ptr<ButtonWrap> continue_, close_;
};
