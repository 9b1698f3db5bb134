#pragma once

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <new>
#include <span>
#include <utility>

#include "sys/numeric.h"

namespace quillmark::qmkit::sys {

/// A growable array whose capacity doubles and never shrinks by itself. Plain data grows in place where the heap can
/// do it. Like every container of the SDK it throws `std::bad_alloc` when memory runs out, and is then unchanged.
template <class T>
class xvector_c {
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    xvector_c() = default;
    explicit xvector_c(size_t count) : xvector_c() { set_capacity(count), resize(count); }
    xvector_c(std::initializer_list<T> items) : xvector_c() { assign({items.begin(), items.size()}); }
    xvector_c(const xvector_c& other) : xvector_c() { assign({other.data_, other.count_}); }
    xvector_c(xvector_c&& other) noexcept { swap(other); }
    ~xvector_c() { set_capacity(0); }

    xvector_c& operator=(xvector_c other) noexcept {
        swap(other);
        return *this;
    }

    size_t count() const { return count_; }
    size_t size() const { return count_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return count_ == 0; }

    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    const T* begin() const { return data_; }
    T* end() { return data_ + count_; }
    const T* end() const { return data_ + count_; }

    T& operator[](size_t index) { return assert(index < count_), data_[index]; }
    const T& operator[](size_t index) const { return assert(index < count_), data_[index]; }
    T& front() { return (*this)[0]; }
    const T& front() const { return (*this)[0]; }
    T& back() { return (*this)[count_ - 1]; }
    const T& back() const { return (*this)[count_ - 1]; }

    T& push_back(T value) {
        reserve(count_ + 1);
        std::construct_at(end(), std::move(value));
        return data_[count_++];
    }

    void pop_back() { truncate(count_ - 1); }

    /// The items may be this vector's own.
    void append(std::span<const T> items) {
        const bool own = std::less_equal<>()(begin(), items.data()) && std::less<>()(items.data(), end());
        const std::ptrdiff_t offset = own ? items.data() - data_ : 0;
        reserve(count_ + items.size());
        std::uninitialized_copy_n(own ? data_ + offset : items.data(), items.size(), end());
        count_ += items.size();
    }

    T& insert(size_t index, T value) {
        push_back(std::move(value));
        std::rotate(begin() + index, end() - 1, end());
        return data_[index];
    }

    void erase(size_t index) {
        std::move(begin() + index + 1, end(), begin() + index);
        pop_back();
    }

    /// Returns how many elements went.
    template <class Predicate>
    size_t erase_if(Predicate predicate) {
        const auto erased = static_cast<size_t>(end() - std::remove_if(begin(), end(), predicate));
        truncate(count_ - erased);
        return erased;
    }

    /// New elements are value-initialised.
    void resize(size_t count) {
        if (count <= count_) return truncate(count);
        reserve(count);
        std::uninitialized_value_construct(end(), data_ + count);
        count_ = count;
    }

    void clear() { truncate(0); }

    /// Doubles the capacity until `count` elements fit.
    void reserve(size_t count) {
        if (count <= capacity_) return;
        if (!checked_size(count, sizeof(T))) throw std::bad_alloc();
        size_t capacity = std::max<size_t>(capacity_, 1);
        while (capacity < count) capacity *= 2;
        set_capacity(capacity);
    }

    /// Makes room for exactly `capacity` elements, dropping those beyond.
    void set_capacity(size_t capacity) {
        if (capacity == capacity_) return;
        if (capacity < count_) truncate(capacity);
        if (capacity == 0) {
            std::free(std::exchange(data_, nullptr));
        } else {
            data_ = relocate(capacity);
        }
        capacity_ = capacity;
    }

    void swap(xvector_c& other) noexcept {
        std::swap(capacity_, other.capacity_);
        std::swap(count_, other.count_);
        std::swap(data_, other.data_);
    }

    friend bool operator==(const xvector_c& a, const xvector_c& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    void assign(std::span<const T> items) {
        set_capacity(items.size());
        append(items);
    }

    void truncate(size_t count) {
        assert(count <= count_);
        std::destroy(data_ + count, end());
        count_ = count;
    }

    T* relocate(size_t capacity) {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        constexpr bool plain = std::is_trivially_copyable_v<T>;
        const auto bytes = checked_size(capacity, sizeof(T));
        void* const old_block = plain ? data_ : nullptr;
        T* const block = bytes ? static_cast<T*>(std::realloc(old_block, *bytes)) : nullptr;
        if (!block) throw std::bad_alloc();
        if constexpr (!plain) {
            std::uninitialized_move(begin(), end(), block);
            std::destroy(begin(), end());
            std::free(data_);
        }
        return block;
    }

    size_t capacity_ = 0;
    size_t count_ = 0;
    T* data_ = nullptr;
};

/// A vector that is sized once and then indexed.
template <class T>
class xarray_c : public xvector_c<T> {
public:
    using xvector_c<T>::xvector_c;
};

}  // namespace quillmark::qmkit::sys
