/*
 * Turns the events of an update run into the two values the start scene polls, a band text and an
 * outcome. The constructor subscribes before start can launch a run; the destructor removes the
 * same three listeners, whose closures hold this object's address.
 */
#include "core/UpdateCheck.h"

#include "core/UpdateManager.h"
#include "engine/scene/Director.h"

using engine::Director;

UpdateCheck::UpdateCheck(UpdateManager& manager) : manager_(manager) {
    auto& events = Director::instance().event_dispatcher();
    // The answer goes out inside the request's own dispatch, so the manager must already be
    // listening for it when it asks.
    request_ = events.add_custom_listener(UpdateManager::kRequestUpdateConfirm, [this](engine::EventCustom&) {
        band_ = kBandDownloading;
        Director::instance().event_dispatcher().dispatch_custom(UpdateManager::kUpdateConfirmed);
    });
    succeeded_ = events.add_custom_listener(UpdateManager::kUpdateSucceeded,
                                            [this](engine::EventCustom&) { outcome_ = Outcome::Succeeded; });
    failed_ = events.add_custom_listener(UpdateManager::kUpdateFailed,
                                         [this](engine::EventCustom&) { outcome_ = Outcome::Failed; });
}

UpdateCheck::~UpdateCheck() {
    auto& events = Director::instance().event_dispatcher();
    for (auto id : {request_, succeeded_, failed_}) events.remove_listener(id);
}

void UpdateCheck::start(const std::string& endpoint, const std::string& storage) {
    const std::string base = endpoint + kUpdatePath;
    manager_.init(base, base, storage);
    band_ = kBandChecking;
    // Set before the launch, so an outcome reported during that call is not overwritten.
    outcome_ = Outcome::Running;
    manager_.start_update_ex();
}

int UpdateCheck::progress() const { return manager_.run_progress(); }
