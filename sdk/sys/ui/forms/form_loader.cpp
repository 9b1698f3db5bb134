// From a configuration document to a window: definitions, window styles, command items and dialogs.

#include "sys/text/format.h"
#include "sys/ui/forms/language.h"
#include "sys/ui/list_layout.h"
#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui {
namespace {

using xml::atom_c;

constexpr point_t default_size{900, 700};

/// Each is looked for anywhere in the "style" text, and the last of the table that is found wins.
constexpr std::pair<std::wstring_view, u32> window_styles[] = {
    {L"child", frame::child},         {L"tool", frame::tool},
    {L"childtool", frame::childtool}, {L"borderless", frame::borderless},
    {L"resizable", frame::resizable}, {L"fixed", frame::fixed},
    {L"appframe", frame::appframe},   {L"appframe_ex", frame::appframe_ex},
};

u32 frame_word_of(const atom_c& definition, u32 word) {
    const std::wstring_view style = definition.get_attr(L"style");
    for (const auto& [keyword, value] : window_styles) {
        if (style.find(keyword) != style.npos) word = value;
    }
    return word;
}

const wchar_t* hash_of(const atom_c& element) { return element.get_attr(L"hash"); }

point_t size_of(const atom_c& definition, point_t fallback) {
    return {definition.get_attr_int(L"w", fallback.x), definition.get_attr_int(L"h", fallback.y)};
}

/// The definitions of one kind, such as each "form" of config/forms.
atom_c::iter_c definitions(const xml_c& config, std::wstring_view list, std::wstring_view name) {
    return {xml::get_child(xml::get_child(config.root(), L"config"), list), name};
}

const atom_c* find_definition(const xml_c& config, std::wstring_view list, std::wstring_view name,
                              std::wstring_view hash) {
    for (const atom_c& definition : definitions(config, list, name)) {
        if (hash_of(definition) == hash) return &definition;
    }
    return nullptr;
}

void describe_item(cmdui_c& item, const atom_c& definition) {
    if (const atom_c* const icon = definition.get_child(L"icon")) item.set_icon_name(narrow(icon->get_text()));
    const auto read = [&](std::wstring_view name, wstring_c& field) {
        const atom_c* const child = definition.get_child(name);
        if (child) field = child->get_text();
        return child != nullptr;
    };
    read(L"label", item.label);
    const bool has_shortcut = read(L"shortcut", item.shortcut);
    if (read(L"tooltip", item.tooltip)) {
        item.text = item.tooltip;
        if (has_shortcut) item.tooltip += format(L" (%s)", item.shortcut.view());
    }
    read(L"text", item.text);
}

void parse_cmdui(wnd_c& window, const atom_c& definition) {
    auto item = make_owned<cmdui_c>(&window);
    describe_item(*item, definition);
    item->command = definition.get_child_text(L"command", hash_of(definition));
    window.add_cmdui_record(hash_of(definition), std::move(item));
}

void parse_tool(wnd_c& window, const atom_c& definition) {
    const auto factory = forms::find_factory(window, &wnd_data_t::custom_t, definition.get_attr(L"class"));
    owned<cmdui_c> item = factory ? factory(definition) : nullptr;
    if (item) describe_item(*item, definition);
    window.add_tool_record(hash_of(definition), std::move(item));
}

void parse_commands(wnd_c& window, const xml_c& config) {
    if (window.pimpl().cmduis.empty()) {
        for (const atom_c& definition : definitions(config, L"cmduis", L"cmdui")) parse_cmdui(window, definition);
    }
    if (window.pimpl().tools.empty()) {
        for (const atom_c& definition : definitions(config, L"tools", L"tool")) parse_tool(window, definition);
    }
}

void run_registration(wnd_c& window) {
    u32& state = window.pimpl().state;
    const u32 before = std::exchange(state, wnd_state::registering_customs);
    window.register_customs();
    state = wnd_state::registering_commands;
    window.register_commands();
    state = before;
}

/// A dialog's one child is the form that its definition names.
bool fill_dialog(wnd_c& dialog, const xml_c& config, const atom_c& definition) {
    auto layout = make_owned<layout::vlist_c>();
    wnd_c& content = dialog.adopt_child(make_owned<wnd_c>(), hash_of(definition), layout.get(), {sizing_mode::stretch});
    if (!content.create_from_form(config, nullptr, nullptr, &dialog, definition.get_child_text(L"form"), nullptr,
                                  false)) {
        dialog.destroy_child(&content);
        return false;
    }
    dialog.set_layout(std::move(layout));
    dialog.show_children(true);
    return true;
}

/// With only one of "w" and "h", that one counts the chrome in; with both, the dialog has its size already.
void fit_dialog(wnd_c& dialog, const atom_c& definition, const wnd_c* parent) {
    const bool fills_owner = dialog.kind() == wnd_kind::modeless && has_any(dialog.frame_word(), frame::child);
    if (fills_owner || has_any(dialog.frame_word(), frame::keep_placement)) return;
    if (definition.find_attr(L"w") && definition.find_attr(L"h")) return;
    const point_t size = size_of(definition, dialog.get_window_size());
    dialog.set_rect(rect_t::at(wnd_c::place_window(parent, size), size), false);
}

}  // namespace

bool wnd_c::create_from_form(const xml_c& config, hinstance_t module, hwnd_t owner, wnd_c* parent,
                             std::wstring_view hash, const char* title, bool with_commands) {
    return create_from_definition(config, find_definition(config, L"forms", L"form", hash), module, owner, parent,
                                  title ? widen(title).c_str() : nullptr, with_commands);
}

dialog_result wnd_c::create_from_modal(const xml_c& config, hinstance_t module, hwnd_t owner, wnd_c* parent,
                                       std::wstring_view hash, const char* title, bool with_commands) {
    const bool accepted = create_from_definition(config, find_definition(config, L"modals", L"modal", hash), module,
                                                 owner, parent, title ? widen(title).c_str() : nullptr, with_commands);
    return accepted ? dialog_result::accept : dialog_result::cancel;
}

bool wnd_c::create_from_definition(const xml_c& config, const atom_c* definition, hinstance_t module, hwnd_t owner,
                                   wnd_c* parent, const wchar_t* title, bool with_commands) {
    if (!definition) return false;
    const wchar_t* const caption =
        title ? title : definition->get_child_text(L"title", definition->get_attr(L"title", hash_of(*definition)));
    if (const atom_c* const icon = definition->get_child(L"icon")) forms::set_stock_icon(*this, icon->get_text());
    run_registration(*this);
    if (with_commands) parse_commands(*this, config);

    const bool modal = definition->name() == L"modal";
    if (!modal && definition->name() != L"window") {
        if (!parent || !create_as_child(*parent, caption, frame_word_of(*definition, frame::child))) return false;
        build_form_content(*definition);
        return true;
    }

    if (parent) {
        module = parent->hinstance();
        owner = parent->hwnd();
    }
    const u32 word = frame_word_of(*definition, modal ? frame::fixed : frame::borderless);
    const point_t size =
        !modal && has_any(word, frame::child) ? os_client_size(owner) : size_of(*definition, default_size);

    const weak<wnd_c> self = this;
    pimpl_->pending_form = {&config, definition, parent};
    const bool result = modal ? create_modal(parent, module, owner, caption, size, word) == dialog_result::accept
                              : create_window(parent, module, owner, caption, size, word);
    if (self) pimpl_->pending_form = {};
    return result;
}

void wnd_c::on_init() {
    const auto [config, definition, form_parent] = pimpl_->pending_form;
    if (!definition || !fill_dialog(*this, *config, *definition)) return;

    const weak<wnd_c> self = this;
    on_form_loaded();
    if (!self) return;
    if (wnd_c* const focused = find_child(definition->get_child_text(L"focus"))) focused->set_focus();
    if (self) fit_dialog(*this, *definition, form_parent);
}

}  // namespace quillmark::qmkit::sys::ui
