#pragma once

#include "sys/dag/node_ref.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// Stands for a link attribute and shows the swatch of the node behind it. A click follows the link, or asks for a
/// node when there is none; another plug that is dropped on it gives it its link, or lack of one. It raises the `plug_`
/// events, but none for a link that the graph refuses.
class plug_c : public xclass_c<control_c, cid::control_plug> {
public:
    /// Anything but a link input unbinds the control. Repaints nothing.
    void set_plug(object_c object);
    dag::plug_ref_c plug() const { return plug_; }

    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    void update_all() override { redraw(); }
    bool repaint_on_enable() const override { return true; }
    bool repaint_on_hover() const override { return true; }
    bool tracks_hover() const override { return true; }

    void on_left_down(point_t) override { pressed_ = true; }
    void on_left_up(point_t) override;
    void on_press_cancelled() override { pressed_ = false; }
    void on_drag_begin(point_t) override;
    void on_drop(point_t, wnd_c& source, u32 format, std::span<const u8> data) override;

private:
    void pick_source();
    void link_new_node(dag_c& document, u32 class_id);
    void link_existing(dag::plug_ref_c output);
    void announce(event code, dag::plug_ref_c output);

    dag::plug_ref_c plug_;
    bool pressed_ = false;
};

}  // namespace quillmark::qmkit::sys::ui::control
