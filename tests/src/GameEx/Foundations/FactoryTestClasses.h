/*
 * Supplies a GameObject subclass that tallies its life through messages: the constructor registers
 * the listeners, and "reset" then copies its parameter table into properties. The two static
 * counters are shared by all instances and keep running between tests, so compare differences or
 * zero them first.
 */
#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"
#include "support/ScopedClass.h"

// A piece that counts its constructions and destructions and writes every property that
// "reset" carries.
class CountedPiece : public GameObject {
public:
    static inline int constructed = 0;
    static inline int destroyed = 0;

    CountedPiece() {
        ++constructed;
        register_listeners_with_config({{"reset", {handler_of<&CountedPiece::on_reset>(), nullptr}},
                                        {"destroy", {handler_of<&CountedPiece::on_destroy>(), nullptr}}});
        register_properties_with_config({{"select_radius", 0}, {"width", 0}});
    }
    void on_reset(Message& m) {
        ++resets;
        // The parameter has to be a table with string keys.
        m.x_param.as_table().for_each([&](const engine::Value& k, const engine::Value& v) { set(k.as_string(), v); });
    }
    // Counts handled "destroy" messages, not destructor runs.
    void on_destroy(Message&) { ++destroyed; }
    int resets = 0;
};

using testenv::ScopedClass;
