/*
 * Keeps at most one context in a static slot: current() fills it on demand, and end() deletes it
 * and empties it.
 */
#include "GameEx/Foundations/Level.h"

#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameGlobals.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"

namespace {
// Never destroyed at exit: the factory's objects are engine nodes, which need the engine to go
// away first.
Level*& slot() {
    static Level* level = nullptr;
    return level;
}
}  // namespace

Level& Level::current() {
    if (!slot()) slot() = new Level();
    return *slot();
}

Level& Level::begin() {
    end();
    return current();
}

void Level::end() {
    // The slot is nulled only after the delete, so teardown code that calls current() still gets
    // the context being destroyed instead of making a new one.
    delete slot();
    slot() = nullptr;
}

Level::~Level() {
    GameGlobals& globals = GameGlobals::get();
    globals.Scene = nullptr;
    if (factory_) factory_->clear();
    globals.RandomGenerator = nullptr;
    factory_.reset();
    if (resources_) resources_->clear();
    resources_.reset();
    configs_.reset();
}

ObjectFactory& Level::factory() { return ObjectFactory::get_instance(); }
ConfigManager& Level::configs() { return ConfigManager::get_instance(); }
ResourceManagerEx& Level::resources() { return ResourceManagerEx::get_instance(); }
