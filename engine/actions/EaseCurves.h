#pragma once

// The easing curves: each maps the progress 0..1 to the eased progress, exactly 0 at 0 and
// exactly 1 at 1, so an eased action ends where its plain form ends.
namespace engine::ease_curve {

double rate_in(double t, double rate);
double rate_out(double t, double rate);
double rate_in_out(double t, double rate);
double sine_in(double t);
double sine_out(double t);
double sine_in_out(double t);
double exponential_in(double t);
double exponential_out(double t);
double exponential_in_out(double t);
double back_in(double t);
double back_out(double t);
double back_in_out(double t);
double bounce_in(double t);
double bounce_out(double t);
double bounce_in_out(double t);
double elastic_in(double t, double period);
double elastic_out(double t, double period);
double elastic_in_out(double t, double period);

}  // namespace engine::ease_curve
