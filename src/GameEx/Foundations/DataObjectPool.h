#pragma once
#include <functional>
#include <memory>
#include <vector>

// A bounded free list of small records: recycled records are kept up to the maximum volume and
// handed out again, the one kept last first.
template <class T>
class DataObjectPool {
public:
    struct Template {
        std::function<std::unique_ptr<T>()> create;  // default: a value-initialised record
        std::function<void(T&)> recycle;             // default: nothing
    };

    DataObjectPool() { set_template(Template{}); }

    // Counts that are not above 0 become 1; makes the initial size at once.
    void init(Template tmpl, int initial_size, int max_volume, int refill_step) {
        set_template(std::move(tmpl));
        max_volume_ = max_volume > 0 ? max_volume : 1;
        refill_step_ = refill_step > 0 ? refill_step : 1;
        pool_.clear();
        refill(initial_size > 0 ? initial_size : 1);
    }

    std::unique_ptr<T> getFree() {
        if (pool_.empty()) refill(refill_step_);
        if (pool_.empty()) return tmpl_.create();
        std::unique_ptr<T> obj = std::move(pool_.back());
        pool_.pop_back();
        return obj;
    }

    // Keeps the record while fewer than the maximum volume are kept, else drops it.
    void recycle(std::unique_ptr<T> obj) {
        if (!obj) return;
        tmpl_.recycle(*obj);
        if (static_cast<int>(pool_.size()) < max_volume_) pool_.push_back(std::move(obj));
    }

    void refill(int count) {
        for (int i = 0; i < count && static_cast<int>(pool_.size()) < max_volume_; ++i)
            pool_.push_back(tmpl_.create());
    }
    void refill() { refill(refill_step_); }

    std::size_t size() const { return pool_.size(); }

private:
    void set_template(Template tmpl) {
        tmpl_ = std::move(tmpl);
        if (!tmpl_.create) tmpl_.create = [] { return std::make_unique<T>(); };
        if (!tmpl_.recycle) tmpl_.recycle = [](T&) {};
    }

    Template tmpl_;
    int max_volume_ = 1;
    int refill_step_ = 1;
    std::vector<std::unique_ptr<T>> pool_;
};
