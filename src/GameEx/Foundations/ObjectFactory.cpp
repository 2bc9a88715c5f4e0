/*
 * Makes, pools and hands out game objects by class key. get() loads an unknown key through
 * lazy_require(), which reads its config and builds a pool whose callbacks lead back to
 * create_object(), reset_object() and destroy_object(). t_classes_ owns the records, while
 * load_order_ and t_recycle_ hold plain pointers to them, so the three must change together.
 */
#include "GameEx/Foundations/ObjectFactory.h"

#include <utility>

#include "GameEx/Foundations/ConfigManager.h"
#include "GameEx/Foundations/GameObject.h"
#include "GameEx/Foundations/LevelSession.h"
#include "GameEx/Foundations/MessagePool.h"
#include "GameEx/Foundations/ObjectMessages.h"
#include "GameEx/Foundations/Utils/GlobalHelpers.h"
#include "engine/base/Log.h"

namespace {
const engine::Value kCacheCount("cache_count");
const engine::Value kWillRecycle("will_recycle");
const engine::Value kProperties("properties");
constexpr int kClearPasses = 10;
constexpr int kMaxCacheCount = 10000;
ObjectFactory* making_ = nullptr;

// Marks the factory as making an object for the length of one constructor call.
struct Making {
    // Constructions may nest, so the factory set before is kept and put back when the inner call
    // ends, also when it ends by an exception.
    explicit Making(ObjectFactory* factory) : outer(std::exchange(making_, factory)) {}
    ~Making() { making_ = outer; }
    ObjectFactory* outer;
};

}  // namespace

ObjectFactory& ObjectFactory::get_instance() { return LevelSession::require("ObjectFactory").factory(); }

ObjectFactory& ObjectFactory::new_instance() { return LevelSession::require("ObjectFactory").new_factory(); }

ObjectFactory* ObjectFactory::making() { return making_; }

ObjectFactory::ClassRecord* ObjectFactory::find(const std::string& key) const {
    auto it = t_classes_.find(key);
    return it == t_classes_.end() ? nullptr : it->second.get();
}

bool ObjectFactory::is_loaded(const std::string& key) const { return find(key) != nullptr; }

void ObjectFactory::lazy_require(const std::string& key) {
    const engine::Value& config = session_.configs().get_config(key);
    const engine::Value count_value = config.get(kCacheCount);
    // A count that is not a number is taken as 1.
    const double count_read = count_value.is_number() ? count_value.as_number() : 1;
    // Each pooled object is made during the loading screen.
    ERROR_ASSERT(count_read >= 0 && count_read <= kMaxCacheCount,
                 "[ObjectFactory][lazy_require] : " + key + " caches " + count_value.describe() + " objects, not 0 to " +
                     std::to_string(kMaxCacheCount));
    // The fraction is dropped: a cache_count of 2.9 gives 2.
    const int count = static_cast<int>(count_read);
    const bool will_recycle = config.get(kWillRecycle).truthy();

    auto record = std::make_unique<ClassRecord>();
    record->name = key;
    record->constructor = ConfigRegistry::get_instance().get_constructor(key);
    // The callbacks capture this address. It stays valid when the unique_ptr moves into the map,
    // because the record itself does not move.
    ClassRecord* rec = record.get();
    AutoReleasePool::Funcs funcs;
    funcs.create = [this, rec] { return engine::Ptr<engine::Ref>(create_object(*rec)); };
    funcs.reset = [this, rec](engine::Ref& obj) { reset_object(static_cast<GameObject&>(obj), *rec); };
    funcs.destroy = [](engine::Ref& obj) { destroy_object(static_cast<GameObject&>(obj)); };
    funcs.taken_back = [](engine::Ref& obj) { static_cast<GameObject&>(obj).end_life(); };
    // Filling the pool runs the create callback, so the record's name and constructor must be set
    // before this line.
    record->pool = std::make_unique<AutoReleasePool>(count, count, std::move(funcs), key);

    // A key loaded again gets the new pool; the earlier one is no longer swept or cleared.
    if (ClassRecord* old = find(key)) {
        // The assignment to t_classes_ below destroys the old record together with its pool, so
        // its pointers have to leave both lists first.
        std::erase(load_order_, old);
        std::erase(t_recycle_, old);
    }
    load_order_.push_back(rec);
    if (will_recycle) t_recycle_.push_back(rec);
    t_classes_[key] = std::move(record);
    engine::logf_detail("%s:%d, [required]", key.c_str(), count);
}

GameObject* ObjectFactory::get(const std::string& key) {
    ClassRecord* rec = find(key);
    if (!rec) {
        lazy_require(key);
        rec = find(key);
    }
    return static_cast<GameObject*>(rec->pool->get_free());
}

void ObjectFactory::recycle() {
    for (ClassRecord* rec : t_recycle_) rec->pool->recycle();
}

void ObjectFactory::clear() {
    for (int pass = 0; pass < kClearPasses; ++pass) {
        engine::ReleasePool::instance().drain();
        // Destruction may load keys: walk the records as they were.
        const std::vector<ClassRecord*> records = load_order_;
        // All pools are swept before the first one is cleared. A key loaded during this pass is
        // not in the copy and waits for the next pass.
        for (ClassRecord* rec : records) rec->pool->recycle();
        for (ClassRecord* rec : records) rec->pool->clear();
    }
    // The lists of plain pointers are emptied before the map destroys the records they point to.
    t_recycle_.clear();
    load_order_.clear();
    t_classes_.clear();
}

engine::Ptr<GameObject> ObjectFactory::create_object(const ClassRecord& record) {
    Making making(this);
    engine::Ptr<GameObject> object = record.constructor();
    // The key is set only after the constructor has returned, so constructor code cannot rely on
    // it. A null result is passed on as it is.
    if (object) object->set_class_key(record.name);
    return object;
}

void ObjectFactory::reset_object(GameObject& object, const ClassRecord& record) {
    const engine::Value properties = session_.configs().get_config(record.name).get(kProperties);
    // The sender stays T_NO_VALUE, and the message returns to its pool after the call unless a
    // receiver keeps it.
    object.send_message(MessagePool::get_free_ex(msg::kReset, properties, Message::N_TUNNEL));
}

void ObjectFactory::destroy_object(GameObject& object) { object.destroy(); }
