#pragma once
#include <string>
#include <vector>

#include "GameEx/Foundations/GameObject.h"

namespace testenv {

// One ordered log of message names seen at several places: as a component (tunnelled messages
// reaching its owner) and as extra listeners on an object that has no handler of those names
// (direct messages too). Names only; the payload is not kept.
class Journal {
public:
    Journal();
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // A component that notes these names when they reach its owner.
    engine::Ptr<GameObject> component(const std::vector<std::string>& names);
    // Notes these names when they reach the object itself.
    void listen(GameObject& object, const std::vector<std::string>& names);

    std::vector<std::string> entries;
    int count(const std::string& name) const;
};

}  // namespace testenv
