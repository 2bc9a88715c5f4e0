#pragma once
#include "GameEx/Components/Sugars/SpecialSugar.h"

// The special that clears one straight strip 15 wide and 3840 long through itself at its
// "line_angle" (a multiple of 45 degrees drawn anew at every hand-out; 0 stands upright, 90 lies
// across), or two parallel strips "select_interval" (240) apart after a fuse. Colourful pieces lie
// outside what a strip hits.
class LineSugar : public SpecialSugar {
public:
    LineSugar();

private:
    void use_area(bool ignited) override;
    engine::Value select_area(const engine::Vec2& p, bool lock) override;
    engine::Value candidates(const engine::Value& list) const override { return list; }
    void report_finish(const engine::Value& list) override;
    void on_line_reset(Message& message);
};
