#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

Scene::Scene() { set_content_size(Director::instance().visible_size()); }

Layer::Layer() { set_content_size(Director::instance().visible_size()); }

}  // namespace engine
