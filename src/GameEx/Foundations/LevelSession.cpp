/*
 * Keeps the one running level in a static pointer that the constructor sets and the destructor
 * clears. Services are built on first request through their accessors, while new_factory and
 * new_resources swap in fresh ones. The sweep, the listeners and the changed program paths all
 * reach outside the session, so it records what it needs for the destructor to undo them.
 */
#include "GameEx/Foundations/LevelSession.h"

#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/LevelBuilder.h"
#include "GameEx/Foundations/LevelBuilderTournament.h"
#include "GameEx/Foundations/ObjectFactory.h"
#include "GameEx/Foundations/ResourceManagerEx.h"
#include "GameEx/Foundations/TournamentProgresser.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "core/ProcessRandom.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {
constexpr const char* kSweepKey = "recycle_entry";

LevelSession*& slot() {
    static LevelSession* session = nullptr;
    return session;
}
}  // namespace

LevelSession::LevelSession() {
    ERROR_ASSERT(slot() == nullptr, "[LevelSession] : a level is running already; end its session before starting one");
    slot() = this;
}

LevelSession::~LevelSession() {
    engine::log_detail("clear game scene");
    if (globals_.Scene) globals_.Scene->remove_from_parent();
    // Hooks that run from here on find no scene rather than the cleared one.
    globals_.Scene = nullptr;
    // A builder may still hold a scene it made before the level started.
    builder_.reset();
    tournament_builder_.reset();
    // The progresser's config check captures this session and calls configs(), so it goes before
    // the configs do.
    progresser_.reset();
    // Emptied here but destroyed further down, so objects being torn down can still reach the
    // factory. The null tests keep the teardown from making a service just to clear it.
    if (factory_) factory_->clear();
    if (resources_) resources_->clear();
    if (configs_) configs_->reset_to_default();
    auto& director = engine::Director::instance();
    // The scheduled lambda holds a raw `this`, so its entry must not outlive the session.
    director.scheduler().unschedule(this, kSweepKey);
    for (auto id : listeners_) director.event_dispatcher().remove_listener(id);
    globals_.RandomGenerator = nullptr;
    // From here on objects that outlive the level find no session.
    *link_ = nullptr;
    factory_.reset();
    resources_.reset();
    configs_.reset();
    if (lookup_changed_) engine::FileUtils::instance().set_program_paths(program_paths_before_);
    // Cleared last: until here current() still answers this session to code that the teardown
    // runs.
    slot() = nullptr;
}

LevelSession* LevelSession::current() { return slot(); }

LevelSession& LevelSession::require(const char* who) {
    ERROR_ASSERT(slot() != nullptr, std::string("[") + who + "] : no level is running (start a level session first)");
    return *slot();
}

ObjectFactory& LevelSession::factory() {
    if (!factory_) factory_.reset(new ObjectFactory(*this));
    return *factory_;
}

ConfigManager& LevelSession::configs() {
    if (!configs_) configs_.reset(new ConfigManager());
    return *configs_;
}

ResourceManagerEx& LevelSession::resources() {
    if (!resources_) resources_.reset(new ResourceManagerEx());
    return *resources_;
}

ObjectFactory& LevelSession::new_factory() {
    // A lone reset(new ...) would construct the new factory while the old one still lived;
    // emptying the pointer first keeps them from overlapping.
    factory_.reset();
    factory_.reset(new ObjectFactory(*this));
    return *factory_;
}

ResourceManagerEx& LevelSession::new_resources() {
    resources_.reset();  // the old cache goes first, taking its scheduler entries with it
    resources_.reset(new ResourceManagerEx());
    return *resources_;
}

LevelBuilder& LevelSession::builder() {
    if (!builder_) builder_.reset(new LevelBuilder(*this));
    return *builder_;
}

LevelBuilderTournament& LevelSession::tournament_builder() {
    if (!tournament_builder_) tournament_builder_.reset(new LevelBuilderTournament(*this));
    return *tournament_builder_;
}

TournamentProgresser& LevelSession::progresser() {
    if (!progresser_) {
        auto random = RandomGenerator::create();
        // Seeded from the process-wide generator, so the progresser's draws use a generator of
        // their own, apart from globals_.RandomGenerator.
        random->seed(ProcessRandom::generator().next_u32());
        progresser_ = std::make_unique<TournamentProgresser>(random, [this](const std::string& key) { return configs().has_config(key); });
    }
    return *progresser_;
}

void LevelSession::start_recycle_sweep(double interval) {
    engine::Director::instance().scheduler().schedule(this, kSweepKey, [this](double) {
        // Asks the accessors on each tick rather than capturing the services, so the sweep follows
        // a factory or cache that was replaced meanwhile.
        factory().recycle();
        resources().recycle();
    }, interval);
}

bool LevelSession::sweeping() const { return engine::Director::instance().scheduler().is_scheduled(this, kSweepKey); }

void LevelSession::put_program_folder_first(const std::string& folder) {
    auto& files = engine::FileUtils::instance();
    // Only the first call saves the paths. From [a], adding x and then y gives [y, x, a], and the
    // teardown goes back to [a], not to [x, a].
    if (!lookup_changed_) program_paths_before_ = files.program_paths();
    lookup_changed_ = true;
    auto paths = files.program_paths();
    paths.insert(paths.begin(), folder);
    files.set_program_paths(paths);
}

engine::EventRouter::ListenerId LevelSession::listen(const std::string& event, engine::EventRouter::CustomCallback callback) {
    const auto id = engine::Director::instance().event_dispatcher().add_custom_listener(event, std::move(callback));
    listeners_.push_back(id);
    return id;
}
