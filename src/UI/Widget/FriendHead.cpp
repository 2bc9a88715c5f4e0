#include "UI/Widget/FriendHead.h"

#include <cstdio>

#include "UI/Widget/CommonUtil.h"
#include "core/Head_Data.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"

void FriendHead::show(engine::ImageView* image, const engine::Value& record) {
    if (!image || !record.is_table()) return;
    const std::string sex = record.get("sex").to_string();
    const std::string url = record.get("headUrl").is_string() ? record.get("headUrl").as_string() : "";
    if (sex == "0" && !url.empty()) {
        const std::string guid = record.get("guid").to_string();
        const auto path = global_social_head_path(guid);
        if (!path) return;
        if (engine::FileUtils::is_file(*path)) return image->load_texture(*path);
        // The image is held until the download ends: a row that has gone is drawn nowhere.
        engine::Ptr<engine::ImageView> keep(image);
        global_create_social_head(guid, url, [keep, file = *path](std::optional<int>) { keep->load_texture(file); });
        return;
    }
    char* end = nullptr;
    const long index = std::strtol(sex.c_str(), &end, 10);
    if (sex.empty() || *end != '\0' || index < 0 || index > 98) return;
    char id[32];  // room for any long, so the compiler sees no truncation
    std::snprintf(id, sizeof id, "head_%02ld", index + 1);
    const engine::Value row = Head_Data::getInstance().get_head_info_by_id(id);
    if (row.is_table()) image->load_texture(row.get("res_key").to_string());
}
