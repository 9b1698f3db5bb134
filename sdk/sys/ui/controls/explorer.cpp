#include "sys/ui/controls/explorer.h"

#include <string>

#include "sys/dag/iterators.h"
#include "sys/img/stock_icon.h"
#include "sys/img/theme.h"
#include "sys/text/format.h"
#include "sys/ui/controls/thumblist.h"
#include "sys/ui/controls/toolbar.h"
#include "sys/ui/dnd.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using dag::node_ref_c;

constexpr std::wstring_view reset_command = L"explorer_c::reset_filters";
constexpr i32 filter_icon_size = 32, class_icon_size = 48, thumb_size = 96;
constexpr i32 existing_row_height = 24, creatable_cell_size = 52;

constexpr std::string_view form_head = R"(<config>
  <cmduis>
    <cmdui hash="explorer_c::reset_filters">
      <icon>recycle</icon>
      <label>Clear</label>
      <tooltip>Reset filter</tooltip>
    </cmdui>
  </cmduis>
  <forms>
    <form hash="panel">
      <sep size="4"/>
      <static padx="4" size="16" style="title">Node filters</static>
      <sep size="4"/>
      <toolbar hash="explorer_c::toolbar" size="32" style="nolabels" dw="28" dh="28"/>
      <sep size="4"/>)";

constexpr std::string_view form_existing = R"(
      <static hash="explorer_c::label01" padx="4" size="16" style="title">Existing nodes</static>
      <sep size="4"/>
      <custom hash="explorer_c::thumblist01" class="pimpl_explorer_c::thumblist_c" style="zoomable lock_scrolls"/>)";

constexpr std::string_view form_creatable_alone = R"(
      <sep size="4"/>
      <static hash="explorer_c::label00" size="16">New nodes</static>
      <sep size="4"/>
      <thumblist hash="explorer_c::thumblist00" style="zoomable lock_scrolls"/>)";

constexpr const char* form_creatable_below = R"(
      <sep size="4"/>
      <static hash="explorer_c::label00" padx="4" size="16" style="title">New nodes</static>
      <sep size="4"/>
      <thumblist hash="explorer_c::thumblist00" size="%d" style="zoomable lock_scrolls"/>)";

constexpr std::string_view form_tail = "</form></forms></config>";

img_c class_icon(u32 class_id, i32 size, pixel_format format) {
    img_c icon(size, size, format);
    dag::px_node_c::draw_class_icon(icon, class_id);
    return icon;
}

/// An existing node, with what it is sorted by.
struct item_t {
    size_t class_index;
    wstring_c name;
    node_ref_c node;
};

std::vector<item_t> sorted_items(dag::node_iterator_c nodes, std::span<const u32> class_order) {
    std::vector<item_t> items;
    for (const node_ref_c node : nodes) {
        item_t& item = items.emplace_back(0, node.get_name(), node);
        for (size_t i = 0; i < class_order.size(); ++i) {
            if (class_order[i] == node.class_id()) item.class_index = i;
        }
    }
    std::ranges::stable_sort(items, {},
                             [](const item_t& item) { return std::pair(item.class_index, item.name.view()); });
    return items;
}

}  // namespace

/// The toolbar's toggle for one class.
class explorer_c::filter_c final : public cmdui_c {
public:
    filter_c(explorer_c& explorer, u32 id) : cmdui_c(nullptr), filtered_class(id), explorer_(explorer) {
        img_c mask = class_icon(id, filter_icon_size, pixel_format::rgba8);
        tint_icon(mask, theme.colors[theme_color::field_text]);
        set_icon(mask);
        text = tooltip = class_description(id);
    }

    bool is_enabled() const override { return explorer_.has_dag(); }
    bool is_checked() const override { return on; }
    void execute() override {
        on = !on;
        explorer_.fill_existing();
    }

    const u32 filtered_class;
    bool on = false;

private:
    explorer_c& explorer_;
};

/// Shows each node's swatch as it is at the time of painting.
class explorer_c::swatch_list_c final : public xclass_c<thumblist_c, 0> {
public:
    explicit swatch_list_c(const explorer_c& explorer) : explorer_(explorer) {}

private:
    void paint_thumbnail(img_c& canvas, const rect_t& area, u64 index) override {
        const i32 side = std::min(area.width(), area.height());
        const point_t corner = area.origin() + point_t{(area.width() - side) / 2, (area.height() - side) / 2};
        explorer_.get_existing_node(index).draw_swatch(canvas, corner, {side, side});
    }

    const explorer_c& explorer_;
};

explorer_c::explorer_c() = default;

// The buttons have to go before their filters.
explorer_c::~explorer_c() { destroy_children(); }

bool explorer_c::create(wnd_c& parent, std::wstring_view, u32 style, u32, const create_extra_t&) {
    set_style(style);
    std::string text(form_head);
    if (has_style(style_existing)) text += form_existing;
    if (has_all(style, style_creatable | style_existing)) {
        text += format(form_creatable_below, has_style(style_compact) ? 225 : 250).view();
    } else if (has_style(style_creatable)) {
        text += form_creatable_alone;
    }
    text += form_tail;

    xml_c config;
    return config.load_text(text) && create_from_form(config, nullptr, nullptr, &parent, L"panel", nullptr, true);
}

u32 explorer_c::parse_style_word(std::wstring_view word) const {
    static constexpr style_word_t words[] = {
        {L"creatable", style_creatable},
        {L"existing", style_existing},
        {L"dnd", style_dnd},
        {L"compact", style_compact},
    };
    return find_style_word(words, word);
}

void explorer_c::register_customs() {
    control_c::register_customs();
    add_custom(L"pimpl_explorer_c::thumblist_c", [this](const custom_request_t& request) {
        auto& list =
            request.parent.adopt_child(make_owned<swatch_list_c>(*this), request.hash, &request.layout, request.sizing);
        const auto [style, frame_word] = list.parse_style(request.element.get_attr(L"style"));
        list.create(request.parent, request.title, style, frame_word, {});
        return &list;
    });
}

void explorer_c::register_commands() {
    control_c::register_commands();
    add_cmd(
        reset_command, [this](const args_c&) { reset_filters(); }, [this](const args_c&) { return has_dag(); });
}

void explorer_c::on_content_created() {
    const auto size_thumbnails = [this](thumblist_c* list, i32 target, bool rows) {
        if (!list) return;
        list->set_thumb_size(thumb_size, thumb_size, 1);
        if (!has_style(style_compact)) list->fit_zoom(target, rows);
    };
    size_thumbnails(existing_list(), existing_row_height, true);
    size_thumbnails(creatable_list(), creatable_cell_size, false);
}

thumblist_c* explorer_c::existing_list() const { return find_child<thumblist_c>(L"explorer_c::thumblist01"); }
thumblist_c* explorer_c::creatable_list() const { return find_child<thumblist_c>(L"explorer_c::thumblist00"); }

void explorer_c::rebuild_filters() {
    auto* const toolbar = find_child<toolbar_c>(L"explorer_c::toolbar");
    if (!toolbar) return;
    toolbar->add_cmdui(*find_cmdui(reset_command));
    toolbar->add_separator();
    std::vector<owned<filter_c>> filters;
    for (const u32 id : filter_classes_) toolbar->add_cmdui(*filters.emplace_back(make_owned<filter_c>(*this, id)));
    filters_.swap(filters);  // The former filters last until their buttons have gone.
    toolbar->rebuild();
}

void explorer_c::set_dag(dag_c* graph, dag::listener_c* listener) {
    dag_ = graph;
    listener_ = listener;
    reset_filters();
}

node_ref_c explorer_c::get_existing_node(u64 index) const { return index < nodes_.size() ? nodes_[index] : nullptr; }

void explorer_c::reset_filters() {
    for (const owned<filter_c>& filter : filters_) filter->on = false;
    fill_existing();
    fill_creatable();
    update_all();
}

void explorer_c::fill_existing() {
    thumblist_c* const list = existing_list();
    if (!list) return;
    const suspension_c suspension(*list, wnd_state::visible | wnd_state::layout);
    list->clear();
    nodes_.clear();
    wnd_c& label = *find_child(L"explorer_c::label01");
    if (!dag_) return label.set_label(L"Existing nodes");

    xvector_c<u32> classes;
    for (const owned<filter_c>& filter : filters_) {
        if (filter->on) classes.push_back(filter->filtered_class);
    }
    const dag::node_iterator_c nodes(*dag_, classes.empty() ? existing_classes_ : classes);
    for (const item_t& item : sorted_items(nodes, existing_classes_)) {
        list->add_item(item.name, nullptr, nodes_.size(), has_style(style_dnd) ? dnd::fmt_existing_node : 0);
        nodes_.push_back(item.node);
    }
    label.set_label(format(L"Existing nodes: %u", nodes_.size()));
}

void explorer_c::fill_creatable() {
    thumblist_c* const list = creatable_list();
    if (!list) return;
    const suspension_c suspension(*list, wnd_state::visible | wnd_state::layout);
    list->clear();
    if (!dag_) return;
    for (const u32 id : creatable_) {
        const img_c icon = class_icon(id, class_icon_size, pixel_format::rgb8);
        list->add_item(class_description(id), &icon, id, has_style(style_dnd) ? dnd::fmt_new_node : 0);
    }
}

bool explorer_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    const bool activated = code == event::thumb_activated;
    if (listener_ && &source == existing_list() && (activated || code == event::thumb_selected)) {
        const weak<wnd_c> alive = &source;
        const node_ref_c node = get_existing_node(static_cast<u64>(argument.value));
        if (node) listener_->on_node_selected(node, activated, static_id);
        if (!alive) return true;
    }
    return control_c::on_event(source, code, argument);
}

}  // namespace quillmark::qmkit::sys::ui::control
