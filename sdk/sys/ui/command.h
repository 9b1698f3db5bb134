#pragma once

#include <functional>
#include <memory>

#include "sys/base.h"
#include "sys/text/string.h"

namespace quillmark::qmkit::sys {
class args_c;
class img_c;
}  // namespace quillmark::qmkit::sys

namespace quillmark::qmkit::sys::ui {

class wnd_c;

enum class cmd_result : u32 { done = 0, unknown = 2, too_few_arguments = 3 };

/// A named command of a window. Its callbacks get the parts of the command text, the name first; any may be empty.
class cmd_c {
public:
    using action_t = std::function<void(const args_c&)>;
    using query_t = std::function<bool(const args_c&)>;

    cmd_c(std::wstring_view name, action_t execute, query_t enabled = {}, query_t checked = {},
          size_t required_args = 0);

    const wstring_c& name() const { return name_; }
    bool name_equals(const args_c& parts) const;
    bool is_enabled(const args_c& parts) const { return !enabled_ || enabled_(parts); }
    bool is_checked(const args_c& parts) const { return checked_ && checked_(parts); }
    cmd_result run(const args_c& parts) const;

private:
    wstring_c name_;
    action_t execute_;
    query_t enabled_, checked_;
    size_t required_args_;
};

/// The face of a command in toolbars and menus. Without a target it is enabled, unchecked and does nothing.
class cmdui_c : public xclass_c<base_c, 0> {
public:
    explicit cmdui_c(wnd_c* target);
    ~cmdui_c() override;

    virtual bool is_enabled() const;
    virtual bool is_checked() const;
    /// The command may release this item, and the window that shows it.
    virtual void execute();

    /// Null when there is none.
    const img_c* icon() const { return icon_.get(); }
    void set_icon(const img_c& image);
    /// Takes the stock icon of that name, tinted.
    void set_icon_name(std::string_view name);

    bool matches_shortcut(u32 vk, u32 modifiers) const;

    wstring_c command;  ///< Run on the target.
    wstring_c text;     ///< Shown by menus.
    wstring_c label;    ///< Shown by buttons.
    wstring_c tooltip;
    wstring_c shortcut;  ///< As `shortcut_to_vk` reads it.

private:
    wnd_c* target_;
    std::unique_ptr<img_c> icon_;
};

}  // namespace quillmark::qmkit::sys::ui
