/*
 * Copies the back element before popBack drops it from the list.
 */
#include "GameEx/Foundations/Stack.h"

engine::Value Stack::pop() {
    engine::Value back = list_.getBack();
    list_.popBack();
    return back;
}
