#pragma once
#include <string>

#include "engine/events/EventRouter.h"

class UpdateManager;

// The start scene's side of the update check: starts a run on the update server's path, answers
// the confirmation at once (the player is not asked) and keeps what the status band reads and
// whether the game may go on. The listeners live as long as this object.
//
//   UpdateCheck check(UpdateManager::get_instance());
//   check.start(endpoint, FileManipulator::getInstance().getPath());
//   ... band.set_text(check.band_text()); if (check.outcome() == UpdateCheck::Outcome::Failed) popup
class UpdateCheck {
public:
    // The update server's path below its endpoint.
    static constexpr const char* kUpdatePath = "package/gorbo/hotUpdate/carrow/";
    // The band's texts and the failure popup's.
    static constexpr const char* kBandChecking = "检查新版本...";
    static constexpr const char* kBandDownloading = "下载更新内容...";
    static constexpr const char* kFailedTitle = "更新失败";
    static constexpr const char* kFailedText = "更新失败，请检查网络状态，确保足够的存储空间。";
    static constexpr const char* kRetryButton = "重试";

    enum class Outcome { NotStarted, Running, Succeeded, Failed };

    explicit UpdateCheck(UpdateManager& manager);
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts a run (also the retry after a failure): endpoint ends with "/", storage is the
    // writable directory. The band reads "检查新版本..." until a download is confirmed.
    void start(const std::string& endpoint, const std::string& storage);
    Outcome outcome() const { return outcome_; }
    // Keeps its last text after a failure, as the band does under the popup.
    const std::string& band_text() const { return band_; }
    // Progress, 0 to 100, of the download the run waits on.
    int progress() const;

private:
    UpdateManager& manager_;
    engine::EventRouter::ListenerId request_ = 0, succeeded_ = 0, failed_ = 0;
    Outcome outcome_ = Outcome::NotStarted;
    std::string band_ = "...";
};
