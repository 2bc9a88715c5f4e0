#pragma once
#include <memory>
#include <string>
#include <vector>

#include "GameEx/Foundations/AutoReleasePool.h"
#include "GameEx/Foundations/StringHash.h"
#include "GameEx/Resources/ConfigRegistry/ConfigRegistry.h"

class GameObject;
class LevelSession;

// Turns class keys into ready game objects, one pool per key, made ahead by the key's
// cache_count. Every hand-out sends the object "reset" (tunnelled) with the key's current config
// properties. Keys whose config has will_recycle take part in the recycle sweep. One factory
// per level: what it makes belongs to its session (GameObject::session()).
class ObjectFactory {
public:
    // How often the level runs the sweep, in seconds.
    static constexpr double N_RECYCLE_INTERVAL = 0.2;

    struct ClassRecord {
        std::string name;
        ConfigRegistry::Constructor constructor;
        std::unique_ptr<AutoReleasePool> pool;
    };

    // The running session's factory, for code outside the level's objects.
    static ObjectFactory& get_instance();
    // Replaces the factory by a new, empty one.
    static ObjectFactory& new_instance();

    // A reset object of the key's class, held by its pool; the caller retains it (as a child,
    // a component) for as long as it uses it.
    GameObject* get(const std::string& key);
    // Loads the key with a new pool filled ahead (replacing a pool the key had).
    void lazy_require(const std::string& key);
    // Whether the key is loaded in this factory (the level's preload skips loaded keys).
    bool is_loaded(const std::string& key) const;
    // Takes back every object of the swept keys that only its pool still holds.
    void recycle();
    // Empties every pool (ten passes, so objects freed by others' destruction follow) and
    // forgets every key.
    void clear();

    LevelSession& session() const { return session_; }
    // The factory whose class constructor is running, so that the object and the components it
    // makes in place know their session; null outside a construction.
    static ObjectFactory* making();

    engine::Ptr<GameObject> create_object(const ClassRecord& record);
    void reset_object(GameObject& object, const ClassRecord& record);
    static void destroy_object(GameObject& object);

private:
    friend class LevelSession;
    explicit ObjectFactory(LevelSession& session) : session_(session) {}
    ClassRecord* find(const std::string& key) const;

    LevelSession& session_;
    StringMap<std::unique_ptr<ClassRecord>> t_classes_;
    std::vector<ClassRecord*> load_order_;  // every loaded record, for repeatable clears
    std::vector<ClassRecord*> t_recycle_;
};
