#pragma once

#include "sys/dag/listener.h"
#include "sys/ui/control.h"
#include "sys/ui/controls/canvas_view.h"

namespace quillmark::qmkit::sys::ui::control {

/// Shows the nodes of a graph that have `node_flag::shown` as linked boxes on a plane that pans and zooms. The user
/// selects, moves, clones and links them with the mouse, and drops further ones from a node explorer.
class canvas_c : public xclass_c<control_c, cid::control_canvas> {
public:
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;

    /// Ends any gesture, lays out the shown nodes that have no place yet and repaints; the view stays. Neither is
    /// owned, and either may be null. The canvas does not watch the graph: call this again after changing it.
    void set_dag(dag_c* graph, dag::listener_c* listener = nullptr);
    const canvas::view_t& view() const { return view_; }
    void zoom_to_fit();

    point_t get_content_size() const override { return {128, 128}; }
    void paint(img_c& image, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }
    hcursor_t get_cursor(point_t) const override;

    void on_size(point_t client_size, size_state) override;
    void on_left_down(point_t point) override;
    void on_left_up(point_t point) override;
    void on_left_double(point_t) override { zoom_to_fit(); }
    void on_right_down(point_t point) override;
    void on_right_up(point_t point) override { on_left_up(point); }
    void on_press_cancelled() override { end_gesture(); }
    void on_mouse_drag(point_t point) override;
    void on_drag_begin(point_t point) override;
    bool on_mouse_wheel(point_t point, i32 delta) override;
    void on_drop(point_t point, wnd_c& source, u32 format, std::span<const u8> data) override;

private:
    enum class mode { none, pan, band, move, link };

    struct gesture_t {
        mode kind = mode::none;
        /// In graph units: the band's first corner, or the point by which nodes or the plane are held.
        point_t anchor{};
        point_t pointer{};  ///< In graph units: the band's second corner, or the loose end of a link.
        dag::node_ref_c node{};
        canvas::connector_t fixed_end{};
        bool moved = false;
    };

    canvas::connector_t connector_at(point_t graph_point, dag::side_t side) const;
    /// The connector at which the link being drawn could end.
    canvas::connector_t counterpart_at(point_t graph_point) const;
    dag::node_ref_c node_at(point_t graph_point) const;

    void select(dag::node_ref_c node);
    void select_band();
    void announce_selection();
    void announce_created(dag::node_ref_c node);
    void announce_link(dag::plug_ref_c output, dag::plug_ref_c input, bool connected);

    xvector_c<dag::node_ref_c> place(dag::node_ref_c node, point_t graph_point);
    void begin_link(const canvas::connector_t& pressed);
    void begin_move(bool with_upstream);
    void begin_clone(point_t graph_point, bool with_upstream);
    void drag_nodes(point_t graph_point);
    void end_gesture();

    dag_c* dag_ = nullptr;
    dag::listener_c* listener_ = nullptr;
    canvas::view_t view_;
    gesture_t gesture_;
};

}  // namespace quillmark::qmkit::sys::ui::control
