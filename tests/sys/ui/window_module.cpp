#include "sys/img/theme.h"
#include "sys/ui/control.h"

using namespace quillmark::qmkit::sys::ui;

/// Shows and paints a dialog with a control, and leaves it to their destructors to close them.
extern "C" __declspec(dllexport) bool show_window() {
    theme_init();
    bool shown = false;
    {
        wnd_c dialog;
        shown = dialog.create_window(nullptr, nullptr, nullptr, L"Module", {200, 100}, frame::fixed) &&
                dialog.make_child<control_c>().create_child(dialog);
        dialog.redraw();
    }
    theme_shutdown();
    return shown;
}
