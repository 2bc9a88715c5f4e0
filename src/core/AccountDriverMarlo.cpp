/*
 * Sets up the shared social login with a platform number, an account field and a poll limit, and
 * supplies the matching SDK wrapper.
 */
#include "core/AccountDriverMarlo.h"

#include "SDK/Orka/Orka_Platform_Marlo.h"

AccountDriverMarlo::AccountDriverMarlo()
    : AccountDriverSocial({ePlatform_Marlo, &AccountData::MV_server_account, kPollLimit, "Marlo"}) {}

std::unique_ptr<Orka_Interface> AccountDriverMarlo::make_api() const {
    return std::make_unique<Orka_Platform_Marlo>();
}
