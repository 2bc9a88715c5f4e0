#pragma once
#include "GameEx/Components/Sugars/BaseSugar.h"

// The wildcard piece: it has no colour of its own ("color" "undefined", only the tag "colorful")
// and takes the colour of a link while one is drawn, as its "color" and as a tag, so that it joins
// a link of any colour after its first piece.
class ColorfulSugar : public BaseSugar {
public:
    ColorfulSugar();

private:
    void on_color_defined(Message& message);
    void on_color_undefined(Message& message);
    // Drops the tag of the colour it carries now.
    void drop_color_tag();
};
