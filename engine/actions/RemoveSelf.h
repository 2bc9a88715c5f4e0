#pragma once
#include "engine/actions/ActionInstant.h"

namespace engine {

// Takes the target out of its parent; with cleanup its actions, this one included, stop.
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true) { return make<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup = true);
    Ptr<RemoveSelf> clone() const { return Ptr<RemoveSelf>::adopt(do_clone()); }

protected:
    RemoveSelf* do_clone() const override;
    void execute() override;

private:
    bool cleanup_;
};

}  // namespace engine
