#pragma once
#include "GameEx/Components/Sugars/SugarKindManager.h"

// The scene component that keeps the rimmed obstacles on the board and passes them the removals
// and previews of links and lightning, unchanged, so each can test its rim and take its hit.
class FractureManager : public SugarKindManager {
public:
    FractureManager();
};
