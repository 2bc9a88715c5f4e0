#include "core/AccountDriverYoki.h"

#include "SDK/Orka/Orka_Platform_Yoki.h"

AccountDriverYoki::AccountDriverYoki()
    : AccountDriverSocial({ePlatform_Yoki, &AccountData::Yoki_server_account, 0, "Yoki"}) {}

std::unique_ptr<Orka_Interface> AccountDriverYoki::make_api() const { return std::make_unique<Orka_Platform_Yoki>(); }
