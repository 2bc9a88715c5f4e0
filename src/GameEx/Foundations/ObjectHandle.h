#pragma once
#include <utility>

class GameObject;

// One life of a game object: from its creation, or from the pool taking it back, until the next
// time the pool takes it back or the object is destroyed. Handles share the record, so an object
// that is gone or living another life answers null. Counts are not atomic: one thread.
class ObjectLife {
public:
    explicit ObjectLife(GameObject* object, unsigned generation) : object_(object), generation_(generation) {}
    ObjectLife(const ObjectLife&) = delete;
    ObjectLife& operator=(const ObjectLife&) = delete;

    GameObject* object() const { return object_; }
    unsigned generation() const { return generation_; }
    void end() { object_ = nullptr; }

    void retain() { ++count_; }
    void release() {
        if (--count_ == 0) delete this;
    }

private:
    GameObject* object_;
    unsigned generation_;
    int count_ = 0;
};

// A weak reference to one life of a game object: what a flight, a timer, a manager's set or a
// delayed call holds across frames. get() answers null once that life has ended, never another
// piece that the pool handed out in the same memory. It does not keep the object alive.
//
//     ObjectHandle<BombSugar> target(bomb);
//     ...frames later...
//     if (BombSugar* b = target.get()) b->ignite();   // null: recycled or destroyed meanwhile
template <class T = GameObject>
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(std::nullptr_t) {}
    ObjectHandle(T* object);
    ObjectHandle(const ObjectHandle& o) : life_(o.life_) { if (life_) life_->retain(); }
    ObjectHandle(ObjectHandle&& o) noexcept : life_(std::exchange(o.life_, nullptr)) {}
    ~ObjectHandle() { if (life_) life_->release(); }
    ObjectHandle& operator=(ObjectHandle o) noexcept {
        std::swap(life_, o.life_);
        return *this;
    }

    // The object while the life this handle was made in goes on; otherwise null.
    T* get() const { return life_ ? static_cast<T*>(life_->object()) : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this handle was made from an object at all (it may have ended since).
    bool empty() const { return life_ == nullptr; }
    void reset() { *this = ObjectHandle(); }
    bool operator==(const ObjectHandle& o) const { return life_ == o.life_; }

private:
    ObjectLife* life_ = nullptr;
};
