#pragma once
#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A picture file held in memory by the texture cache; whoever draws it may hold it too, which
// keeps it through a sweep of unused textures.
class Texture : public Ref {
public:
    Texture(std::string path, std::string data);
    const std::string& path() const { return path_; }
    const std::string& data() const { return data_; }

private:
    std::string path_;
    std::string data_;
};

}  // namespace engine
