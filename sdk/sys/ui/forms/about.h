#pragma once

#include <span>

#include "sys/img/image.h"
#include "sys/ui/forms/modal.h"

namespace quillmark::qmkit::sys {
class app_c;
}

namespace quillmark::qmkit::sys::ui::modal {

/// The product's picture, versions and credits.
class about_c : public xclass_c<modal_c, 0> {
public:
    struct texts_t {
        string_c app_title, sdk_line, build_line, web_address;
        string_c team_heading, team_credits;
        string_c beta_heading, beta_credits;
    };

    /// Runs the box of this product over `owner`. A null application is the process's.
    static void show(hinstance_t module, hwnd_t owner, const char* product_name, const app_c* application = nullptr);

    /// `picture` is an encoded image file.
    about_c(std::span<const u8> picture, texts_t texts) : image_(picture), texts_(std::move(texts)) {}

    void on_form_loaded() override;

private:
    dialog_result do_modal(wnd_c* parent, hinstance_t module, hwnd_t owner, const char* title,
                           const char* extra) override;

    img_c image_;
    texts_t texts_;
};

}  // namespace quillmark::qmkit::sys::ui::modal
