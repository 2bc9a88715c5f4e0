#pragma once

namespace engine {

// Whether a double converts to the integer type without leaving its range (a conversion toward
// zero; NaN and the infinities never fit). A cast outside the range is undefined behaviour.
inline bool fits_int(double d) { return d > -2147483649.0 && d < 2147483648.0; }
inline bool fits_int64(double d) { return d >= -9223372036854775808.0 && d < 9223372036854775808.0; }

}  // namespace engine
