#pragma once

// SIGTERM and SIGINT ask a run to end: the frame loop checks at each frame and leaves the way a
// quit does, so what a quit saves is saved. Installed before the window and sound systems start,
// which then leave these signals to it.
class StopSignals {
public:
    static void install();
    // The signal that asked to stop; 0 while none has.
    static int requested();
};
