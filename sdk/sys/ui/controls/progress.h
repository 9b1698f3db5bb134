#pragma once

#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A bar that fills from the left, with the percentage in its middle.
class progress_c : public xclass_c<control_c, cid::control_progress> {
public:
    /// Starts at 0. `extra.maximum`, or at least 1, is the value that fills the bar.
    bool create(wnd_c& parent, std::wstring_view title, u32 style, u32 frame_word,
                const create_extra_t& extra) override;

    u32 maximum() const { return maximum_; }
    u32 value() const { return value_; }
    void set_value(u32 value);

    point_t get_content_size() const override { return {4, 4}; }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;

private:
    u32 value_ = 0;
    u32 maximum_ = 1;
};

}  // namespace quillmark::qmkit::sys::ui::control
