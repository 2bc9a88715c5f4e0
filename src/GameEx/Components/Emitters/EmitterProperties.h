#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kEmitInterval{"emit_interval"};
inline const Name kEmitSpeedX{"emit_speed_x"};
inline const Name kEmitSpeedY{"emit_speed_y"};
inline const Name kSpan{"span"};
inline const Name kWaves{"waves"};

}  // namespace prop
