#pragma once
#include "GameEx/Foundations/Name.h"

// The names of the messages that the indicators handle, declared once: senders and listener rows
// use these constants, and the name check of the tests reads them.
namespace msg {

inline const Name kIndicateGenerate{"indicate_generate"};
inline const Name kSelectCancel{"select_cancel"};
inline const Name kSelectFinish{"select_finish"};
inline const Name kStartIndicate{"start_indicate"};
inline const Name kStopIndicate{"stop_indicate"};

}  // namespace msg
