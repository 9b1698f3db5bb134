#pragma once

#include "sys/img/image.h"
#include "sys/ui/control.h"

namespace quillmark::qmkit::sys::ui::control {

/// A picture, centred on a plain background.
class bitmap_c : public xclass_c<control_c, cid::control_bitmap> {
public:
    bitmap_c();

    /// Copies an R8, RGB8 or RGBA8 image, flattened against the background as it is now. Ignores other formats.
    void set_image(const img_c& source);
    void clear_image();
    /// RGB8, or empty.
    const img_c& image() const { return image_; }

    point_t get_content_size() const override { return image_.bounds().size(); }
    void paint(img_c& canvas, const rect_t& client, point_t origin) override;
    bool repaint_on_enable() const override { return true; }

    rgb8_c background;

private:
    img_c image_;
};

}  // namespace quillmark::qmkit::sys::ui::control
