#include "StopSignals.h"

#include <signal.h>

#include <initializer_list>

namespace {
volatile sig_atomic_t g_stop = 0;

void on_signal(int number) { g_stop = number; }
}  // namespace

void StopSignals::install() {
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGTERM, SIGINT}) sigaction(number, &action, nullptr);
    // A full disk or a file-size limit makes a save fail and be reported, not kill the game.
    signal(SIGXFSZ, SIG_IGN);
}

int StopSignals::requested() { return g_stop; }
