#pragma once

#include "sys/app/app.h"
#include "sys/dag/px_auto.h"

namespace quillmark::qmkit::vel::context {

/// The application object of a Veltra plug-in.
class app_c final : public sys::xclass_c<sys::app_c, cid::veltra_app> {
public:
    /// The preferences of the renderer's interactive views.
    class px_auto_c final : public sys::xclass_c<sys::dag::px_auto_c, cid::auto_veltra_plugin> {
    public:
        bool is_a(u32 id) const override { return id == 0 || xclass_c::is_a(id); }
        void declare_attributes() override;
    };

    app_c(void* module, const char* registry_key, std::string_view title);

    const sys::path_c& preferences_path() const { return preferences_path_; }
    px_auto_c& preferences() { return preferences_; }

private:
    sys::path_c preferences_path_;
    px_auto_c preferences_;
};

}  // namespace quillmark::qmkit::vel::context
