#pragma once
#include "SDK/Orka/Orka_Interface.h"

// The messenger's login through the SDK.
class Orka_Platform_Yoki : public Orka_Interface {
public:
    void login() override;
};
