/*
 * Hands the login to the Java bridge, or returns silently without one.
 */
#include "SDK/Orka/Orka_Platform_Yoki.h"

#include "SDK/Orka/OrkaJava.h"

void Orka_Platform_Yoki::login() {
    if (OrkaJava* bridge = OrkaJava::bridge()) bridge->YokiLogin();
}
