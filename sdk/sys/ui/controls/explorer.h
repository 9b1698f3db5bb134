#pragma once

#include <vector>

#include "sys/dag/listener.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

class thumblist_c;

/// A panel for picking a node of a graph or a class of node: a row of filters above up to two thumbnail lists, whose
/// `thumb_` events reach its ancestors. An existing node's item has its index as data, a class's item the class id.
class explorer_c : public xclass_c<control_c, cid::control_explorer> {
public:
    static constexpr u32 style_creatable = 0x1;  ///< The list of classes.
    static constexpr u32 style_existing = 0x2;   ///< The list of nodes.
    static constexpr u32 style_dnd = 0x4;        ///< Items can be dragged to a canvas.
    static constexpr u32 style_compact = 0x8;    ///< Large thumbnails, for a dialog.

    explorer_c();
    ~explorer_c() override;

    /// Uses only the parent and the style.
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;
    u32 parse_style_word(std::wstring_view word) const override;

    // These three refresh nothing.
    void add_creatable_class(u32 class_id) { creatable_.push_back(class_id); }
    void add_filter_class(u32 class_id) { filter_classes_.push_back(class_id); }
    /// The nodes of these classes are listed while no filter is on, in this order and then by name.
    void add_existing_class(u32 class_id) { existing_classes_.push_back(class_id); }
    /// Makes the toolbar's buttons, one for each filter class.
    void rebuild_filters();

    /// Switches the filters off and fills the lists. Neither is owned, and either may be null. The explorer does not
    /// watch the graph: call this again when nodes have come or gone.
    void set_dag(dag_c* graph, dag::listener_c* listener = nullptr);
    bool has_dag() const { return dag_ != nullptr; }
    /// Null beyond the last.
    dag::node_ref_c get_existing_node(u64 index) const;

    // Null when the style leaves the list out.
    thumblist_c* existing_list() const;
    thumblist_c* creatable_list() const;

    bool on_event(wnd_c& source, event code, const event_arg_t& argument) override;
    void register_customs() override;
    void register_commands() override;
    void on_content_created() override;

private:
    class filter_c;
    class swatch_list_c;

    void reset_filters();
    void fill_existing();
    void fill_creatable();

    dag_c* dag_ = nullptr;
    dag::listener_c* listener_ = nullptr;
    xvector_c<u32> creatable_, filter_classes_, existing_classes_;
    std::vector<owned<filter_c>> filters_;
    std::vector<dag::node_ref_c> nodes_;  ///< As listed.
};

}  // namespace quillmark::qmkit::sys::ui::control
