#pragma once
#include <cstddef>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the pool drained at the end of the frame.
class Ref {
public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref() = default;

    void retain() { ++ref_count_; }
    void release();
    Ref* autorelease();
    int reference_count() const { return ref_count_; }
    // A number a class family sets to tell its own objects apart on hot paths without RTTI;
    // 0 unless a subclass sets it.
    unsigned char kind() const { return kind_; }

protected:
    void set_kind(unsigned char kind) { kind_ = kind; }

private:
    int ref_count_ = 1;
    unsigned char kind_ = 0;
};

// Strong handle: retains on copy, releases on destruction.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) { if (p_) p_->retain(); }
    Ptr(const Ptr& o) : Ptr(o.p_) {}
    Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    Ptr(const Ptr<U>& o) : Ptr(static_cast<T*>(o.get())) {}
    ~Ptr() { if (p_) p_->release(); }
    Ptr& operator=(Ptr o) noexcept { std::swap(p_, o.p_); return *this; }

    // Takes over the creator's reference without retaining again.
    static Ptr adopt(T* p) { Ptr r; r.p_ = p; return r; }
    // Lets go of the object without releasing it: the caller takes the reference over.
    T* detach() { return std::exchange(p_, nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const Ptr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

private:
    T* p_ = nullptr;
};

// Creates an object whose creator reference is owned by the returned handle.
template <class T, class... A>
Ptr<T> make(A&&... args) { return Ptr<T>::adopt(new T(std::forward<A>(args)...)); }

template <class T, class U>
Ptr<T> ptr_cast(const Ptr<U>& p) { return Ptr<T>(dynamic_cast<T*>(p.get())); }

// Objects handed to autorelease() lose one reference when the pool drains.
class ReleasePool {
public:
    static ReleasePool& instance();
    void add(Ref* r);
    void drain();
    std::size_t size() const;

private:
    struct Impl;
    ReleasePool();
    Impl* impl_;
};

}  // namespace engine
