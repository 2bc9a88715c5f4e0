#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that classes of several folders hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kCategory{"category"};
inline const Name kColor{"color"};
inline const Name kCountDown{"count_down"};
inline const Name kDynamic{"dynamic"};
inline const Name kEdges{"edges"};
inline const Name kEnable{"enable"};
inline const Name kHeight{"height"};
inline const Name kHomingSpeed{"homing_speed"};
inline const Name kLayers{"layers"};
inline const Name kLineAngle{"line_angle"};
inline const Name kMaterial{"material"};
inline const Name kMode{"mode"};
inline const Name kProbBlue{"prob_blue"};
inline const Name kProbGreen{"prob_green"};
inline const Name kProbPink{"prob_pink"};
inline const Name kProbRed{"prob_red"};
inline const Name kProbWhite{"prob_white"};
inline const Name kProbYellow{"prob_yellow"};
inline const Name kRadius{"radius"};
inline const Name kRotation{"rotation"};
inline const Name kSelectColor{"select_color"};
inline const Name kSelectInterval{"select_interval"};
inline const Name kSelectMultiplier{"select_multiplier"};
inline const Name kSelectRadius{"select_radius"};
inline const Name kSelectRange{"select_range"};
inline const Name kSequence{"sequence"};
inline const Name kState{"state"};
inline const Name kType{"type"};
inline const Name kVolume{"volume"};
inline const Name kWidth{"width"};

}  // namespace prop
