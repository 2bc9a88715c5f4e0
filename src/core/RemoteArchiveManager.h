#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Keeps a copy of the player's progress on the game server and brings the local save and that
// copy into step once per login. The copy is the archive text: nine sections of whole numbers
// (the base section's eleventh value is the device id), each value followed by ",", the sections
// joined by "|". The older save wins (by its creation time; equal times: the same device keeps
// its own, another device's copy wins). Uploads are refused until the two sides are in step.
// One fetch at a time for a sign-in: a load asked while one is under way gets the same result;
// after the next sign-in (clear) a load fetches that account's copy anew. A save holding
// records the game's tables do not know is never brought into step (FAILURE, nothing fetched).
//
//   RemoteArchiveManager::getInstance().clear();            // at every login
//   RemoteArchiveManager::getInstance().load([](int result) {
//       if (result == RemoteArchiveManager::COVER_LOCAL) ...  // rebuild the hub
//   });
class RemoteArchiveManager {
public:
    enum SECTION { BASE = 1, ACHIVEMENT, CARD, MISSION, STAR_REWARD, ROLE, BAG, SKIN, WEEK_GAME };
    enum RESULT_CODE { ALREADY_SYNC = 0, SUCCESS = 1, FAILURE = 2, COVER_LOCAL = 3 };
    static constexpr int kSections = 9;
    // A text longer than this is not an archive: a failed fetch.
    static constexpr std::size_t kMaxText = 1 << 20;

    using Callback = std::function<void(int result)>;
    using Section = std::vector<double>;
    // A fetched copy: the sections the text holds (a text may hold fewer than nine) and its
    // device id.
    struct Archive {
        std::vector<Section> sections;
        std::optional<std::string> device_imei;
    };

    static RemoteArchiveManager& getInstance();

    void load(Callback on_load_finish);
    // Reports SUCCESS after the upload; FAILURE at once when not in step. A failed upload is
    // only logged and the callback is not called. One upload at a time: a save asked while one
    // is out goes next, with the text of that moment, so an older text never lands last.
    void save(Callback on_save_finish);
    void clear();
    // Writes the fetched copy into the profile and ten save files (only once fetched).
    void apply_to_local();

    // Each value's text followed by the delimiter; whole numbers without a fraction.
    static std::string serialize(const Section& values, const std::string& delimiter = ",");
    // The pieces between delimiters; the empty piece after the last delimiter is not one.
    static std::vector<std::string> deserialize(const std::string& text, const std::string& delimiter = ",");
    // The archive of a text; nothing (with the reason) when a value is not a whole number, the
    // device id is not letters, digits and "-", or the text has more than nine sections or is
    // longer than kMaxText.
    static std::optional<Archive> parse(const std::string& text, std::string* error = nullptr);
    // The archive text of the profile now (a save without a creation time gets the current one).
    std::string build_text();
    // One section of the profile now, each value as its whole part.
    Section build_section(int section) const;

    bool in_sync() const { return in_sync_; }
    bool loaded() const { return loaded_; }
    const std::optional<std::string>& cloud_device_imei() const { return cloud_device_imei_; }

    // The waiting mask of a fetch; unset, a CommunicatingMask on the running scene.
    struct Ui {
        std::function<void()> show_mask;
        std::function<void()> hide_mask;
    };
    void set_ui(Ui ui) { ui_ = std::move(ui); }

private:
    RemoteArchiveManager() = default;
    void on_fetched(unsigned long generation, int status, const std::string* text);
    // Answers the callers of that sign-in's fetch.
    void finish_load(unsigned long generation, int result);
    int cloud_contrast_local();
    // Sends the text of now for every save waiting.
    void upload();
    void replace_section(int section, const Section& values);
    static std::optional<std::string> local_device_imei();
    static void log(const std::string& text);

    std::array<std::optional<Section>, kSections> cache_;
    bool in_sync_ = false;
    bool loaded_ = false;
    std::optional<std::string> cloud_device_imei_;
    // Callers waiting for a fetch, by the sign-in (generation) that sent it; no entry: none is out.
    std::map<unsigned long, std::vector<Callback>> waiting_;
    std::vector<Callback> upload_waiting_;
    bool uploading_ = false;
    bool upload_again_ = false;
    // Bumped by clear: the answer of a fetch of an earlier login applies nothing.
    unsigned long generation_ = 0;
    Ui ui_;
};
