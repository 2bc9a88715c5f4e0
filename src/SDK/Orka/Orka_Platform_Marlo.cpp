/*
 * Passes login requests to the Java bridge, whose install check picks the route; without a bridge
 * both methods return silently.
 */
#include "SDK/Orka/Orka_Platform_Marlo.h"

#include "SDK/Orka/OrkaJava.h"

void Orka_Platform_Marlo::login() {
    OrkaJava* bridge = OrkaJava::bridge();
    if (!bridge) return;
    if (bridge->MarloInstalled()) bridge->MarloLogin();
    else login_QR();
}

void Orka_Platform_Marlo::login_QR() {
    if (OrkaJava* bridge = OrkaJava::bridge()) bridge->MarloLoginQR();
}
