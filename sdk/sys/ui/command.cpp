#include "sys/ui/command.h"

#include "sys/img/image.h"
#include "sys/img/stock_icon.h"
#include "sys/text/args.h"
#include "sys/ui/wnd.h"

namespace quillmark::qmkit::sys::ui {

cmd_c::cmd_c(std::wstring_view name, action_t execute, query_t enabled, query_t checked, size_t required_args)
    : name_(name),
      execute_(std::move(execute)),
      enabled_(std::move(enabled)),
      checked_(std::move(checked)),
      required_args_(required_args) {}

bool cmd_c::name_equals(const args_c& parts) const { return !parts.tokens().empty() && parts.tokens()[0] == name_; }

cmd_result cmd_c::run(const args_c& parts) const {
    if (!name_equals(parts)) return cmd_result::unknown;
    if (parts.tokens().count() <= required_args_) return cmd_result::too_few_arguments;
    // A copy, as the action may tear down the window that holds this command.
    if (const action_t execute = execute_) execute(parts);
    return cmd_result::done;
}

cmdui_c::cmdui_c(wnd_c* target) : target_(target) {}
cmdui_c::~cmdui_c() = default;

bool cmdui_c::is_enabled() const { return !target_ || target_->is_cmd_enabled(command); }
bool cmdui_c::is_checked() const { return target_ && target_->is_cmd_checked(command); }

void cmdui_c::execute() {
    if (target_) target_->run_cmd(command);
}

void cmdui_c::set_icon(const img_c& image) { icon_ = std::make_unique<img_c>(image); }

void cmdui_c::set_icon_name(std::string_view name) {
    icon_ = std::make_unique<img_c>();
    get_stock_icon(*icon_, name);
}

bool cmdui_c::matches_shortcut(u32 vk, u32 modifiers) const {
    return vk != 0 && shortcut_to_vk(shortcut, modifiers) == vk;
}

}  // namespace quillmark::qmkit::sys::ui
