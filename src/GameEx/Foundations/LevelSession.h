#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameEx/Foundations/GameGlobals.h"
#include "engine/events/EventRouter.h"

class ConfigManager;
class LevelBuilder;
class LevelBuilderTournament;
class ObjectFactory;
class ResourceManagerEx;
class TournamentProgresser;

// Everything that lives for one level: the game scene (with its engine scene), the object
// factory and its pools, the class configs, the resource cache, the level's generator and flags,
// the builders with the map they parsed, the weekly progresser, the recycle sweep, the level's
// event listeners and any change to the program lookup. Whoever plays the level owns it; at most
// one lives at a time. The level's objects reach it through GameObject::session() (the factory
// that made them); the per-level services' get_instance() answer its parts for code outside the
// level (screens, tutorial hooks, tools).
//
//   auto session = std::make_unique<LevelSession>();
//   SceneBuilder::build(record);     // builds into the current session
//   ...                              // play
//   session.reset();                 // the one teardown; every handle into the level answers null
class LevelSession {
public:
    // Becomes the current session; a second one while one lives is a programming error.
    LevelSession();
    // Tears the level down in this order: the game scene off its parent, the builders, the
    // factory's objects (their teardown may still read configs and resources), the resource
    // cache with its textures, the per-level configs, the sweep, the listeners, the generator,
    // the lookup change; then the services themselves.
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // The running session; null when no level runs.
    static LevelSession* current();
    // The running session; an ERROR_ASSERT naming `who` when no level runs.
    static LevelSession& require(const char* who);

    GameGlobals& globals() { return globals_; }
    // What an object of the level keeps of its session: points at the session while its level
    // runs, and at nothing once the teardown has cleared the level's objects.
    const std::shared_ptr<LevelSession*>& link() const { return link_; }
    // The services, each made on first use within the session.
    ObjectFactory& factory();
    ConfigManager& configs();
    ResourceManagerEx& resources();
    LevelBuilder& builder();
    LevelBuilderTournament& tournament_builder();
    TournamentProgresser& progresser();
    // Replace the factory (its objects cleared first) or the resource cache by a new, empty one.
    ObjectFactory& new_factory();
    ResourceManagerEx& new_resources();

    // The recycle sweep every `interval` seconds until the session ends: the factory, then the
    // resource cache, take back what only their pools still hold.
    void start_recycle_sweep(double interval);
    bool sweeping() const;
    // Puts the folder first in the program lookup until the session ends.
    void put_program_folder_first(const std::string& folder);
    // A custom-event listener that the session removes when it ends.
    engine::EventRouter::ListenerId listen(const std::string& event, engine::EventRouter::CustomCallback callback);
    std::size_t listener_count() const { return listeners_.size(); }

private:
    friend class ConfigManager;
    friend class LevelBuilder;
    friend class LevelBuilderTournament;

    GameGlobals globals_;
    std::shared_ptr<LevelSession*> link_ = std::make_shared<LevelSession*>(this);
    std::unique_ptr<ObjectFactory> factory_;
    std::unique_ptr<ConfigManager> configs_;
    std::unique_ptr<ResourceManagerEx> resources_;
    std::unique_ptr<LevelBuilder> builder_;
    std::unique_ptr<LevelBuilderTournament> tournament_builder_;
    std::unique_ptr<TournamentProgresser> progresser_;
    std::vector<engine::EventRouter::ListenerId> listeners_;
    std::vector<std::string> program_paths_before_;
    bool lookup_changed_ = false;
};
