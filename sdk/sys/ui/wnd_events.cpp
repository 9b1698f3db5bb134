// Events and commands, which climb from a window to its ancestors, and shortcuts, which descend.

#include "sys/text/args.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace {

constexpr size_t max_recorded_commands = 256;

using item_table_t = xvector_c<wnd_data_t::cmdui_t>;

/// Whether the name is `role`, alone or after a "::".
bool has_role(std::wstring_view name, std::wstring_view role) {
    if (!name.ends_with(role)) return false;
    name.remove_suffix(role.size());
    return name.empty() || name.ends_with(L"::");
}

void ask_to_close(wnd_c& frame_window, bool accept) {
    const weak<wnd_c> alive = &frame_window;
    const bool agreed = accept ? frame_window.on_accept() : frame_window.on_cancel();
    if (agreed && alive) frame_window.close(accept ? close_mode::accept : close_mode::cancel);
}

const cmd_c* find_command(const wnd_c* window, const args_c& parts) {
    for (; window; window = window->parent()) {
        for (const cmd_c& command : window->pimpl().commands) {
            if (command.name_equals(parts)) return &command;
        }
    }
    return nullptr;
}

const wnd_data_t::cmdui_t* find_record(const item_table_t& table, std::wstring_view name) {
    const auto* const found = std::ranges::find_if(table, [&](const auto& record) { return record.name == name; });
    return found == table.end() ? nullptr : found;
}

bool add_record(item_table_t& table, std::wstring_view name, owned<cmdui_c> item) {
    if (find_record(table, name)) return false;
    table.push_back({wstring_c(name), std::move(item)});
    return true;
}

cmdui_c* find_item(const wnd_c* window, item_table_t wnd_data_t::*table, std::wstring_view name) {
    for (; window && !name.empty(); window = window->parent()) {
        if (const auto* const record = find_record(window->pimpl().*table, name)) return record->item.get();
    }
    return nullptr;
}

}  // namespace

bool wnd_c::raise_event(event code, const event_arg_t& argument) {
    if (!has_any(state_word(), wnd_state::live)) return false;
    const weak<wnd_c> source = this;
    for (weak<wnd_c> window = this; window; window = window->parent()) {
        if (window->on_event(*this, code, argument)) return true;
        if (!source || !window) break;
    }
    return false;
}

bool wnd_c::on_event(wnd_c& source, event code, const event_arg_t&) {
    if ((code == event::accept || code == event::cancel) && !is_child_style()) {
        ask_to_close(*this, code == event::accept);
        return true;
    }
    wnd_c* const frame_window = find_frame();
    if (code != event::button_clicked || !frame_window) return false;

    const wstring_c name = source.get_name();  // A copy, as the command may release its button.
    if (!has_role(name, L"accept") && !has_role(name, L"cancel")) return frame_window->on_command(name);
    ask_to_close(*frame_window, has_role(name, L"accept"));
    return true;
}

void wnd_c::add_cmd(std::wstring_view name, cmd_c::action_t execute, cmd_c::query_t enabled, cmd_c::query_t checked,
                    size_t required_args) {
    // Nameless commands are never looked up, so none of them stands in the way of another.
    const auto same_name = [&](const cmd_c& command) { return command.name() == name; };
    if (!name.empty() && std::ranges::any_of(pimpl_->commands, same_name)) return;
    pimpl_->commands.push_back({name, std::move(execute), std::move(enabled), std::move(checked), required_args});
}

bool wnd_c::is_cmd_enabled(std::wstring_view text) const {
    const args_c parts(text);
    const cmd_c* const command = find_command(this, parts);
    return !command || command->is_enabled(parts);
}

bool wnd_c::is_cmd_checked(std::wstring_view text) const {
    const args_c parts(text);
    const cmd_c* const command = find_command(this, parts);
    return command && command->is_checked(parts);
}

cmd_result wnd_c::run_cmd(std::wstring_view text) {
    record_cmd(text);
    const args_c parts(text);
    const cmd_c* const command = find_command(this, parts);
    return command ? command->run(parts) : cmd_result::unknown;
}

void wnd_c::record_cmd(std::wstring_view text) {
    if (parent()) return parent()->record_cmd(text);
    if (pimpl_->command_record.count() < max_recorded_commands) pimpl_->command_record.push_back({wstring_c(text)});
}

bool wnd_c::add_cmdui_record(std::wstring_view name, owned<cmdui_c> item) {
    return add_record(pimpl_->cmduis, name, std::move(item));
}

bool wnd_c::add_tool_record(std::wstring_view name, owned<cmdui_c> item) {
    return add_record(pimpl_->tools, name, std::move(item));
}

cmdui_c* wnd_c::find_cmdui(std::wstring_view name) const { return find_item(this, &wnd_data_t::cmduis, name); }
cmdui_c* wnd_c::find_tool(std::wstring_view name) const { return find_item(this, &wnd_data_t::tools, name); }

bool wnd_c::dispatch_shortcut(u32 vk, u32 modifiers) {
    for (const auto& [name, item] : pimpl_->cmduis) {
        if (!item || !item->matches_shortcut(vk, modifiers) || !item->is_enabled()) continue;
        item->execute();
        return true;
    }
    for (const auto& child : pimpl_->children) {
        if (child.window->dispatch_shortcut(vk, modifiers)) return true;
    }
    return false;
}

}  // namespace quillmark::qmkit::sys::ui
