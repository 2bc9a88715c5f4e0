#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/UpdateKeys.h"
#include "core/UpdateManager.h"
#include "core/UpdateManifest.h"
#include "engine/events/EventRouter.h"
#include "support/TestEnv.h"
#include "support/UpdateServer.h"

namespace testenv {

// A fresh writable directory, an update folder served over loopback, a throwaway key pair and a
// manager that trusts it. The outcome events are recorded in order; the confirmation request is
// answered as answer says.
class UpdateTest : public EngineTest {
public:
    enum class Answer { Confirm, Cancel, Nothing };

protected:
    void SetUp() override;
    void TearDown() override;

    // The installed version, written in the writable directory as the game writes it.
    void install(const std::string& version);
    std::optional<std::string> installed() const { return manager_->get_current_version(); }
    // Version v's package in the update folder: one file "res/layouts/pkg_<v>.json" holding v (a
    // JSON text) and
    // the temp version temp (v unless given); its entry is not listed yet.
    void make_package(const std::string& v, const std::string& temp = "");
    // The entry of the package file of version v (its real size and digest).
    UpdateManifest::Entry entry_of(const std::string& v) const;
    // Signs the list and serves it as the manifest; versions without a package file are listed
    // without one.
    void publish(const std::vector<std::string>& versions);
    void publish_entries(const std::vector<UpdateManifest::Entry>& entries);
    // The served manifest, stored in the writable directory as a successful run leaves it.
    void store_served_manifest();

    // Starts a run and steps frames until it reports its outcome; false when none came in time.
    bool run_update();
    // Steps frames, letting the loopback transfers go on, until done answers true.
    bool step_network_until(const std::function<bool()>& done, int max_frames = 3000);
    // The requests, confirmations and outcomes heard since the last call, in order.
    std::vector<std::string> take_events();

    // Every file under dir, by relative path, with its bytes.
    static std::map<std::string, std::string> listing(const std::string& dir);

    UpdateKeys::Pair keys_;
    std::string updates_;
    std::unique_ptr<UpdateServer> server_;
    std::unique_ptr<UpdateManager> manager_;
    Answer answer_ = Answer::Confirm;
    std::vector<std::string> events_;
    int outcomes_ = 0;

private:
    std::vector<engine::EventRouter::ListenerId> listeners_;
};

}  // namespace testenv
