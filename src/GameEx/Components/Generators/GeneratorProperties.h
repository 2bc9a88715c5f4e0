#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the properties that the classes beside this file hold, declared once: holder rows,
// reads and writes use these constants, and the name check of the tests reads them.
namespace prop {

inline const Name kCandidateList{"candidate_list"};
inline const Name kCrossDistanceThreshold{"cross_distance_threshold"};
inline const Name kGenerateNumber{"generate_number"};
inline const Name kGenerateType{"generate_type"};

}  // namespace prop
