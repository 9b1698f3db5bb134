#pragma once

#include <iterator>
#include <type_traits>
#include <utility>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// A doubly linked list. Its values never move, and it is consistent whenever one of them is destroyed.
template <class T>
class xlist_c {
    struct node_t {
        node_t* prev;
        T value;
        node_t* next;
    };

    template <class Value>
    class xiterator_c {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = T;
        using pointer = Value*;
        using reference = Value&;

        xiterator_c() = default;
        xiterator_c(const xlist_c* list, node_t* node) : list_(list), node_(node) {}

        Value& operator*() const { return node_->value; }
        Value* operator->() const { return &node_->value; }
        xiterator_c& operator++() { return *this = {list_, node_->next}; }
        xiterator_c& operator--() { return *this = {list_, node_ ? node_->prev : list_->tail_}; }
        xiterator_c operator++(int) { return std::exchange(*this, std::next(*this)); }
        xiterator_c operator--(int) { return std::exchange(*this, std::prev(*this)); }
        bool operator==(const xiterator_c&) const = default;

    private:
        friend xlist_c;
        const xlist_c* list_ = nullptr;
        node_t* node_ = nullptr;
    };

public:
    using value_type = T;
    using iterator = xiterator_c<T>;
    using const_iterator = xiterator_c<const T>;

    xlist_c() = default;
    xlist_c(const xlist_c& other) : xlist_c() {
        for (const T& value : other) push_back(value);
    }
    xlist_c(xlist_c&& other) noexcept { swap(other); }
    ~xlist_c() { clear(); }

    xlist_c& operator=(xlist_c other) noexcept {
        swap(other);
        return *this;
    }

    size_t count() const { return count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    iterator begin() { return {this, head_}; }
    const_iterator begin() const { return {this, head_}; }
    iterator end() { return {this, nullptr}; }
    const_iterator end() const { return {this, nullptr}; }

    T& front() { return head_->value; }
    const T& front() const { return head_->value; }
    T& back() { return tail_->value; }
    const T& back() const { return tail_->value; }

    T& push_back(T value) { return *insert(end(), std::move(value)); }

    iterator insert(iterator before, T value) {
        node_t* const next = before.node_;
        node_t* const prev = link_back_from(next);
        auto* const node = new node_t{prev, std::move(value), next};
        link_on_from(prev) = link_back_from(next) = node;
        ++count_;
        return {this, node};
    }

    /// Returns the position after the erased value.
    iterator erase(iterator position) {
        node_t* const node = position.node_;
        node_t* const next = node->next;
        link_on_from(node->prev) = next;
        link_back_from(next) = node->prev;
        --count_;
        delete node;
        return {this, next};
    }

    /// Returns how many values went.
    template <class Predicate>
    size_t erase_if(Predicate predicate) {
        const size_t before = count_;
        for (iterator i = begin(); i != end();) i = predicate(*i) ? erase(i) : std::next(i);
        return before - count_;
    }

    void clear() {
        while (head_) erase(begin());
    }

    void swap(xlist_c& other) noexcept {
        std::swap(count_, other.count_);
        std::swap(head_, other.head_);
        std::swap(tail_, other.tail_);
    }

private:
    node_t*& link_on_from(node_t* node) { return node ? node->next : head_; }
    node_t*& link_back_from(node_t* node) { return node ? node->prev : tail_; }

    size_t count_ = 0;
    node_t* head_ = nullptr;
    node_t* tail_ = nullptr;
};

template <class T>
class xstack_c : public xlist_c<T> {
public:
    void push(T value) { this->push_back(std::move(value)); }
    void pop() { this->erase(std::prev(this->end())); }
    T& top() { return this->back(); }
    const T& top() const { return this->back(); }
};

/// A pointer that may or may not own its object.
template <class T>
class autodel_c {
public:
    autodel_c() = default;
    autodel_c(T* object, bool owns) : object_(object), owns_(owns) {}
    autodel_c(autodel_c&& other) noexcept : object_(std::exchange(other.object_, nullptr)), owns_(other.owns_) {}

    ~autodel_c() {
        if (owns_) delete object_;
    }

    autodel_c& operator=(autodel_c other) noexcept {
        std::swap(object_, other.object_);
        std::swap(owns_, other.owns_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    bool owns() const { return owns_; }

private:
    T* object_ = nullptr;
    bool owns_ = false;
};

}  // namespace quillmark::qmkit::sys
