#pragma once
#include <memory>

class ConfigManager;
class ObjectFactory;
class ResourceManagerEx;

// The context of one level: its object factory, class configs, resource cache and generator,
// made at the level's start and torn down as a unit. The singletons' get_instance() answer the
// current level's pieces, made on first use.
//
//   Level::begin();                                   // a fresh context
//   ConfigManager::get_instance().load_default_config();
//   ...                                               // build and play
//   Level::end();                                     // objects, cache, configs, generator go
class Level {
public:
    // The running context; one is made on first use.
    static Level& current();
    // Ends the current context and starts a fresh one.
    static Level& begin();
    // Ends the current context: the game scene first, then the factory's objects (their teardown
    // may still read configs and resources), the generator, the factory, the resource cache with
    // the textures it loaded, the configs. The next use makes a fresh context.
    static void end();

    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    ObjectFactory& factory();
    ConfigManager& configs();
    ResourceManagerEx& resources();

private:
    friend class ConfigManager;
    friend class ObjectFactory;
    friend class ResourceManagerEx;
    Level() = default;

    std::unique_ptr<ObjectFactory> factory_;
    std::unique_ptr<ConfigManager> configs_;
    std::unique_ptr<ResourceManagerEx> resources_;
};
