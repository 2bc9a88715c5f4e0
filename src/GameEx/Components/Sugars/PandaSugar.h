#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// A goal piece that falls and rolls like a normal piece but is never linked and takes no rim
// hits: only a direct hit (a blast, an item, a skill) removes it. A counted piece.
class PandaSugar : public BaseSugar {
public:
    PandaSugar();
};
