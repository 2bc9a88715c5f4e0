#include "GameEx/Components/Sugars/FrameSugar.h"

#include "GameEx/Components/Colliders/EdgeChainCollider.h"
#include "GameEx/Components/Colliders/PhysicsValues.h"

FrameSugar::FrameSugar() {
    add_component(engine::make<EdgeChainCollider>().get(), "collider");
    get_category().add("frame");
    register_properties_with_config({{"material", PhysicsValues::from_material({0.1, 0, 0})}});
}
