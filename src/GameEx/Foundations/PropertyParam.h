#pragma once
#include <string>

#include "GameEx/Foundations/Name.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

// Payload of the property messages "get" and "set". Hooks read and may rewrite it; reads
// answer through x_return_value.
class PropertyParam final : public engine::Ref {
public:
    // The Ref kind that marks a property payload.
    static constexpr unsigned char kKind = 1;

    Name s_property_name;
    engine::Value x_new_value;     // "set": the value on its way to every holder
    engine::Value x_return_value;  // "get": the answer, written by each holder in turn

    // A cleared payload, reused when nothing kept the previous one.
    static engine::Ptr<PropertyParam> obtain();
    // Hands the payload back for reuse unless someone else still holds it.
    static void give_back(engine::Ptr<PropertyParam>&& param);

private:
    PropertyParam() { set_kind(kKind); }
};
