/*
 * Copies the front element before popFront drops it from the list.
 */
#include "GameEx/Foundations/Queue.h"

engine::Value Queue::deQueue() {
    engine::Value front = list_.getFront();
    list_.popFront();
    return front;
}
