#pragma once

#include <memory>
#include <utility>

#include "sys/ids.h"

namespace quillmark::qmkit::sys {

/// The root of every SDK class that has an identity. Derive through `xclass_c`.
class base_c {
public:
    static constexpr u32 static_id = cid::base;

    virtual ~base_c() = default;

    /// Ends an object that was made with `new`. Owners leave this call to `owned`.
    virtual void release() { delete this; }

    /// The persistent 28-bit id of the class, or 0 when it has none.
    virtual u32 class_id() const = 0;

    /// Whether `id` is that of the class or of one of its bases.
    virtual bool is_a(u32 id) const { return id == static_id; }

    virtual bool validate() { return true; }
    virtual void prepare() {}
    /// What `context` must be is up to the class. Whether the object is ready for use.
    virtual bool warm_up(base_c* /*context*/) { return true; }
    virtual void cool_down() {}
};

/// Gives the class that derives from it the base `Base` and the class id `Id` (0 for none).
template <class Base, u32 Id>
class xclass_c : public Base {
public:
    static constexpr u32 static_id = Id;

    using Base::Base;

    u32 class_id() const override { return Id; }
    bool is_a(u32 id) const override { return id == Id || (id != 0 && Base::is_a(id)); }
};

/// The object as a `T`, or null when it is null or of another class.
template <class T>
requires(T::static_id != 0) T* object_cast(base_c* object) {
    return object && object->is_a(T::static_id) ? static_cast<T*>(object) : nullptr;
}

template <class T>
requires(T::static_id != 0) const T* object_cast(const base_c* object) {
    return object && object->is_a(T::static_id) ? static_cast<const T*>(object) : nullptr;
}

struct releaser_t {
    void operator()(auto* object) const { object->release(); }
};

/// The one owner of an SDK object.
template <class T>
using owned = std::unique_ptr<T, releaser_t>;

template <class T, class... Args>
owned<T> make_owned(Args&&... args) {
    return owned<T>(new T(std::forward<Args>(args)...));
}

/// A reference to an SDK object that someone else owns.
class object_c {
public:
    constexpr object_c(base_c* object = nullptr) : object_(object) {}

    base_c* get() const { return object_; }
    base_c* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    template <class T>
    T* as() const {
        return object_cast<T>(object_);
    }

    friend bool operator==(object_c, object_c) = default;

private:
    base_c* object_;
};

}  // namespace quillmark::qmkit::sys
