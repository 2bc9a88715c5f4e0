/*
 * Computes eased progress with stateless functions of t. Each public curve goes through pinned(),
 * which returns 0 and 1 untouched and applies the formula elsewhere. The in-out forms join two
 * half-size curves that meet at 0.5.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine::ease_curve {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;

// The formulas reach 0 and 1 only up to rounding (elastic ones not even that): pin the ends.
template <class F>
double pinned(double t, F f) {
    return t == 0 || t == 1 ? t : f(t);
}

// Four parabolas with ever shallower dips. As 7.5625 is 2.75 squared, each reaches 1 where the
// next begins: at t = 2 / 2.75 the second gives 0.25 + 0.75.
double bounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}
}  // namespace

double rate_in(double t, double rate) {
    return pinned(t, [&](double x) { return std::pow(x, rate); });
}

double rate_out(double t, double rate) {
    // The inverse of rate_in, so rate must not be 0: with rate 2, 0.25 becomes 0.5.
    return pinned(t, [&](double x) { return std::pow(x, 1 / rate); });
}

double rate_in_out(double t, double rate) {
    return pinned(t, [&](double x) {
        x *= 2;
        // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        return x < 1 ? 0.5 * std::pow(x, rate) : 1 - 0.5 * std::pow(2 - x, rate);
    });
}

double sine_in(double t) {
    return pinned(t, [](double x) { return 1 - std::cos(x * kPi / 2); });
}

double sine_out(double t) {
    return pinned(t, [](double x) { return std::sin(x * kPi / 2); });
}

double sine_in_out(double t) {
    return pinned(t, [](double x) { return -0.5 * (std::cos(kPi * x) - 1); });
}

double exponential_in(double t) {
    // Unpinned, this would start at 2^-10, about 0.001, instead of 0.
    return pinned(t, [](double x) { return std::pow(2, 10 * (x - 1)); });
}

double exponential_out(double t) {
    return pinned(t, [](double x) { return 1 - std::pow(2, -10 * x); });
}

double exponential_in_out(double t) {
    return pinned(t, [](double x) {
        return x < 0.5 ? 0.5 * std::pow(2, 20 * x - 10) : 1 - 0.5 * std::pow(2, -20 * x + 10);
    });
}

double back_in(double t) {
    const double s = kBackOvershoot;
    // Lowest near t = 0.42, at about -0.1.
    return pinned(t, [&](double x) { return x * x * ((s + 1) * x - s); });
}

double back_out(double t) {
    const double s = kBackOvershoot;
    return pinned(t, [&](double x) {
        x -= 1;
        return x * x * ((s + 1) * x + s) + 1;
    });
}

double back_in_out(double t) {
    // The larger constant makes up for halving the curve: each end still swings out by about 0.1.
    const double s = kBackOvershoot * 1.525;
    return pinned(t, [&](double x) {
        x *= 2;
        if (x < 1) return x * x * ((s + 1) * x - s) / 2;
        x -= 2;
        return x * x * ((s + 1) * x + s) / 2 + 1;
    });
}

double bounce_in(double t) {
    // bounce_out turned around in both time and value.
    return pinned(t, [](double x) { return 1 - bounce(1 - x); });
}

double bounce_out(double t) { return pinned(t, bounce); }

double bounce_in_out(double t) {
    return pinned(t, [](double x) { return x < 0.5 ? 0.5 * (1 - bounce(1 - 2 * x)) : 0.5 * bounce(2 * x - 1) + 0.5; });
}

double elastic_in(double t, double period) {
    return pinned(t, [&](double x) {
        x -= 1;
        // The quarter-period shift puts the sine at -1 when t = 1, so the wave ends on 1. The
        // period is a divisor and must not be 0.
        return -std::pow(2, 10 * x) * std::sin((x - period / 4) * 2 * kPi / period);
    });
}

double elastic_out(double t, double period) {
    return pinned(t, [&](double x) {
        return std::pow(2, -10 * x) * std::sin((x - period / 4) * 2 * kPi / period) + 1;
    });
}

double elastic_in_out(double t, double period) {
    return pinned(t, [&](double x) {
        x = 2 * x - 1;
        double wave = std::sin((x - period / 4) * 2 * kPi / period);
        // Both branches give 0.5 at x = 0, so the halves join without a jump.
        return x < 0 ? -0.5 * std::pow(2, 10 * x) * wave : 0.5 * std::pow(2, -10 * x) * wave + 1;
    });
}

}  // namespace engine::ease_curve
