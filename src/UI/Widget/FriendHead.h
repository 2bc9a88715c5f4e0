#pragma once
#include "engine/base/Value.h"

namespace engine {
class ImageView;
}

// Shows another player's avatar, from the game server's record of that player (guid, sex,
// headUrl): a record with sex "0" and a picture address shows the social avatar cached under
// "head_cache", fetched once and set as soon as the file exists; every other record shows the
// built-in avatar of its index. Until then, and for a record that names no avatar (an unknown
// index, an account id that cannot name a file), the image keeps the layout's picture.
class FriendHead {
public:
    static void show(engine::ImageView* image, const engine::Value& record);
};
