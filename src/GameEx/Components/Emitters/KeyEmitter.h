#pragma once
#include "GameEx/Components/Emitters/Emitter.h"

// Drops one key piece per tick from its own place while it has key tasks; the key emitter
// manager feeds it wave by wave.
class KeyEmitter : public Emitter {
public:
    KeyEmitter();

protected:
    void emit() override;
};
