#pragma once

#include <span>
#include <string_view>

#include "sys/dag/codes.h"
#include "sys/geometry.h"
#include "sys/text/string.h"
#include "sys/vector.h"

namespace quillmark::qmkit::sys::dag {

/// How the attributes of a node class are laid out on a panel: titled rollups of rows of entries. Builder calls that
/// come out of order are ignored.
class ae_template_c {
public:
    struct attr_t {
        u32 id;
        u64 user;
        rect_t rect;
    };

    struct row_t {
        wstring_c label;
        i32 value;  ///< Tells the attribute editor how to arrange the row.
        xvector_c<attr_t> attrs;
    };

    struct rollup_t {
        wstring_c title;
        rect_t rect;
        xvector_c<row_t> rows;
    };

    /// Holds when the attribute has the value; a link counts as 1 when it is connected and as 0 otherwise.
    struct state_t {
        u32 id;
        i32 value;
    };

    /// An enable rule: the target's controls are enabled while all the states hold.
    struct tata_t {
        u32 target;
        xvector_c<state_t> states;
    };

    class iterator_c;

    void begin_rollup(std::wstring_view title, i32 x = 0, i32 y = 0, i32 width = 0, i32 height = 0);
    void begin_row(std::wstring_view label, i32 value = 0);
    /// Outside a row the entry gets one of its own.
    void add_attr(u32 id, i32 x = 0, i32 y = 0, i32 width = 0, i32 height = 0, u64 user = 0);
    void end_row();
    void end_rollup();
    void add_rule(u32 target, xvector_c<state_t> states) { rules_.push_back({target, std::move(states)}); }
    /// Names a command for the editor's toolbar; the empty name is a separator.
    void add_command(std::wstring_view name) { texts_.push_back(wstring_c(name)); }
    void clear() { *this = {}; }

    /// Whether there is a rollup, nothing is left open and no rollup or row is empty.
    bool is_complete() const;

    std::span<const tata_t> rules() const { return rules_; }
    std::span<const wstring_c> commands() const { return texts_; }

private:
    enum class open_t { nothing, rollup, row };

    open_t open_ = open_t::nothing;
    xvector_c<rollup_t> rollups_;
    xvector_c<tata_t> rules_;
    xvector_c<wstring_c> texts_;
};

/// Walks the entries of a template that stays unchanged meanwhile. At the end everything reads as false, 0 or null.
class ae_template_c::iterator_c {
public:
    /// An incomplete template has no entries and gives `no_attr`.
    explicit iterator_c(const ae_template_c& layout, status_t* status = nullptr);

    bool at_end() const { return rollups_.empty(); }
    void next();
    size_t position() const { return position_; }

    /// The attribute id of the entry.
    u32 get(rect_t* rect = nullptr, u64* user = nullptr) const;

    /// The title and the rectangle are given only at the start.
    bool rollup_start(const wchar_t** title = nullptr, rect_t* rect = nullptr) const;
    bool rollup_end() const { return row_end() && row_ + 1 == rollups_.front().rows.count(); }
    bool row_start() const { return !at_end() && attr_ == 0; }
    bool row_end() const { return !at_end() && attr_ + 1 == row().attrs.count(); }
    /// The value of the entry's row.
    i32 row_info(const wchar_t** label = nullptr) const;

private:
    const row_t& row() const { return rollups_.front().rows[row_]; }

    std::span<const rollup_t> rollups_;  ///< The current one and those after it.
    size_t row_ = 0;
    size_t attr_ = 0;
    size_t position_ = 0;
};

}  // namespace quillmark::qmkit::sys::dag
