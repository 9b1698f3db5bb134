#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "sys/integers.h"

namespace quillmark::qmkit::sys {

/// An ordered map, kept as an AVL tree. Its entries never move.
template <class K, class V>
class xset_c {
public:
    struct entry_t {
        const K key;
        V value;
    };

private:
    enum side_t { left, right };
    struct node_t;
    using link_t = std::unique_ptr<node_t>;

    struct node_t {
        entry_t entry;
        int height = 1;
        link_t child[2];
    };

    template <class Entry>
    class xiterator_c {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = entry_t;
        using pointer = Entry*;
        using reference = Entry&;

        xiterator_c() = default;
        xiterator_c(const xset_c* set, node_t* node) : set_(set), node_(node) {}

        Entry& operator*() const { return node_->entry; }
        Entry* operator->() const { return &node_->entry; }
        xiterator_c& operator++() { return *this = {set_, set_->first_after(&node_->entry.key)}; }
        xiterator_c operator++(int) { return std::exchange(*this, std::next(*this)); }
        bool operator==(const xiterator_c&) const = default;

    private:
        const xset_c* set_ = nullptr;
        node_t* node_ = nullptr;
    };

public:
    using value_type = entry_t;
    using iterator = xiterator_c<entry_t>;
    using const_iterator = xiterator_c<const entry_t>;

    xset_c() = default;
    xset_c(xset_c&& other) noexcept : root_(std::move(other.root_)), count_(std::exchange(other.count_, 0)) {}

    xset_c& operator=(xset_c other) noexcept {
        std::swap(root_, other.root_);
        std::swap(count_, other.count_);
        return *this;
    }

    size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    int height() const { return height(root_); }

    /// The entries come in ascending order of their keys.
    iterator begin() { return {this, first_after(nullptr)}; }
    const_iterator begin() const { return {this, first_after(nullptr)}; }
    iterator end() { return {this, nullptr}; }
    const_iterator end() const { return {this, nullptr}; }

    /// Returns the value stored under the key. One that is there already stays, and `value` is dropped.
    V* insert(K key, V value) { return insert(root_, key, value); }

    /// The value stored under the key, or null.
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    const V* find(const K& key) const {
        const node_t* node = root_.get();
        while (node && !holds(*node, key)) node = node->child[side_for(*node, key)].get();
        return node ? &node->entry.value : nullptr;
    }

    bool contains(const K& key) const { return find(key) != nullptr; }

    /// Returns whether the key was there.
    bool erase(const K& key) { return extract(root_, key) != nullptr; }

    void clear() { *this = {}; }

private:
    static bool holds(const node_t& node, const K& key) { return !(key < node.entry.key) && !(node.entry.key < key); }
    static side_t side_for(const node_t& node, const K& key) { return key < node.entry.key ? left : right; }
    static side_t opposite(side_t side) { return side == left ? right : left; }
    static int height(const link_t& tree) { return tree ? tree->height : 0; }
    static void measure(node_t& node) {
        node.height = 1 + std::max(height(node.child[left]), height(node.child[right]));
    }

    /// How much taller the node is on `side` than on the other.
    static int lean(const node_t& node, side_t side) {
        return height(node.child[side]) - height(node.child[opposite(side)]);
    }

    /// Lifts the child on `side` into its parent's place.
    static void rotate(link_t& tree, side_t side) {
        link_t lifted = std::move(tree->child[side]);
        tree->child[side] = std::move(lifted->child[opposite(side)]);
        measure(*tree);
        lifted->child[opposite(side)] = std::move(tree);
        measure(*lifted);
        tree = std::move(lifted);
    }

    static void rebalance(link_t& tree) {
        measure(*tree);
        for (const side_t side : {left, right}) {
            if (lean(*tree, side) < 2) continue;
            if (lean(*tree->child[side], side) < 0) rotate(tree->child[side], opposite(side));
            rotate(tree, side);
        }
    }

    static link_t extract_first(link_t& tree) {
        if (!tree->child[left]) return std::exchange(tree, std::move(tree->child[right]));
        link_t first = extract_first(tree->child[left]);
        rebalance(tree);
        return first;
    }

    V* insert(link_t& tree, K& key, V& value) {
        if (!tree) {
            tree.reset(new node_t{{std::move(key), std::move(value)}});
            ++count_;
        } else if (!holds(*tree, key)) {
            V* const stored = insert(tree->child[side_for(*tree, key)], key, value);
            rebalance(tree);
            return stored;
        }
        return &tree->entry.value;
    }

    link_t extract(link_t& tree, const K& key) {
        if (!tree) return nullptr;
        link_t found;
        if (!holds(*tree, key)) {
            found = extract(tree->child[side_for(*tree, key)], key);
        } else {
            found = std::move(tree);
            --count_;
            if (found->child[right]) {
                tree = extract_first(found->child[right]);
                std::ranges::move(found->child, tree->child);
            } else {
                tree = std::move(found->child[left]);
            }
        }
        if (tree) rebalance(tree);
        return found;
    }

    /// The node of the smallest key above `key`, or of all when that is null.
    node_t* first_after(const K* key) const {
        node_t* first = nullptr;
        for (node_t* node = root_.get(); node;) {
            const bool above = !key || *key < node->entry.key;
            if (above) first = node;
            node = node->child[above ? left : right].get();
        }
        return first;
    }

    link_t root_;
    size_t count_ = 0;
};

}  // namespace quillmark::qmkit::sys
