#pragma once
#include "SDK/Orka/Orka_Interface.h"

// The chat app's login through the SDK: in the installed app, else by QR code.
class Orka_Platform_Marlo : public Orka_Interface {
public:
    void login() override;
    void login_QR() override;
};
