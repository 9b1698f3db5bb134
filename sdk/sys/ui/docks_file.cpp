// Saving and restoring a docking layout.

#include <cmath>

#include "sys/io/file.h"
#include "sys/text/format.h"
#include "sys/ui/docks.h"
#include "sys/ui/wnd.h"
#include "sys/xml/xml.h"

namespace quillmark::qmkit::sys::ui::layout {
namespace {

using xml::atom_c;

constexpr std::wstring_view file_version = L"v3.0.5";
constexpr size_t indent_step = 2;

/// Up to four decimals.
string_c ratio_text(float ratio) {
    const string_c padded = format("%.4f", ratio);
    std::string_view text = padded.view().substr(0, padded.view().find_last_not_of('0') + 1);
    if (text.ends_with('.')) text.remove_suffix(1);
    return string_c(text);
}

string_c floating_element(const wnd_c& window) {
    const rect_t rect = window.get_rect();
    return format("    <floating%s x=\"%d\" y=\"%d\" w=\"%d\" h=\"%d\">%s</floating>\n",
                  window.is_hidden_by_dock() ? " closed=\"1\"" : "", rect.x0, rect.y0, rect.width(), rect.height(),
                  xml::escape(window.get_name()).view());
}

void restore_floating(weak<wnd_c> window, const atom_c& element) {
    constexpr i32 limit = 32767;  // Of a native window's position and size.
    const auto read = [&](std::wstring_view name, i32 least) {
        return std::clamp(element.get_attr_int(name), least, limit);
    };
    window->float_at(rect_t::at({read(L"x", -limit), read(L"y", -limit)}, {read(L"w", 0), read(L"h", 0)}));
    if (window) element.get_attr_bool(L"closed") ? window->hide_docked() : window->show_docked();
}

}  // namespace

void docks_c::write_bsp(const bsp_t& node, string_c& out, size_t indent, bool with_ratio) const {
    const std::string margin(indent, ' ');
    out += format("%s<bsp", margin.c_str());
    if (with_ratio) out += format(" ratio=\"%s\"", ratio_text(node.ratio).view());
    if (node.active != 0) out += format(" active=\"%u\"", node.active);
    if (!node.children.empty()) out += format(" type=\"%s\"", node.type == split_type::horz ? "horz" : "vert");
    out += ">\n";

    for (const size_t panel : node.panels) {
        const wnd_c* const window = window_of(panel);
        if (window) out += format("%s  <hash>%s</hash>\n", margin.c_str(), xml::escape(window->get_name()).view());
    }
    for (const bsp_t& child : node.children)
        write_bsp(child, out, indent + indent_step, &child != &node.children.back());
    out += format("%s</bsp>\n", margin.c_str());
}

bool docks_c::save_file(const wchar_t* path) const {
    string_c text = format(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n\n<!-- Layout description -->\n\n"
        "<layout version=\"%s\">\n\n  <!-- Panel splits -->\n\n",
        file_version);
    write_bsp(root_, text, indent_step, false);

    string_c floating;
    for (const weak<wnd_c>& window : panels_) {
        if (window && !window->is_docked()) floating += floating_element(*window);
    }
    if (!floating.empty())
        text += format("\n  <!-- Floating panels -->\n\n  <floating>\n%s  </floating>\n", floating.view());
    text += "\n</layout>\n";

    file_handle_c file = file_open(path, L"w");
    return file.write(text.view()) && file.close();
}

std::optional<size_t> docks_c::find_panel(std::wstring_view name) const {
    for (size_t panel = 0; panel < panels_.size(); ++panel) {
        if (panels_[panel] && panels_[panel]->get_name() == name) return panel;
    }
    return std::nullopt;
}

/// A panel that is in `placed` is not taken a second time.
bsp_t docks_c::read_bsp(const atom_c& element, std::vector<size_t>& placed) const {
    const std::wstring_view type = element.get_attr(L"type", L"");
    bsp_t node{.type = type == L"horz" || type == L"h" ? split_type::horz : split_type::vert};
    if (const float ratio = element.get_attr_float(L"ratio", node.ratio); !std::isnan(ratio)) node.ratio = ratio;

    std::vector<size_t> own_panels;
    for (const atom_c& hash : element.children(L"hash")) {
        const auto panel = find_panel(hash.get_text());
        if (panel && std::ranges::count(placed, *panel) == 0) own_panels.push_back(placed.emplace_back(*panel));
    }
    float start = 0;
    for (const atom_c& child_element : element.children(L"bsp")) {
        bsp_t& child = node.children.emplace_back(read_bsp(child_element, placed));
        start = child.ratio = std::clamp(child.ratio, start, 1.0f);
    }

    // A split shows no panels itself: `add` hands any that it names down to a leaf.
    for (const size_t panel : own_panels) node.add(panel);
    if (!node.panels.empty()) {
        node.active =
            std::min(static_cast<size_t>(std::max(element.get_attr_int(L"active"), 0)), node.panels.size() - 1);
    }
    return node;
}

bool docks_c::restore(const xml_c& document) {
    const atom_c* const description = xml::get_child(document.root(), L"layout");
    const atom_c* const tree = xml::get_child(description, L"bsp");
    if (!tree || description->get_attr(L"version", L"") < file_version) return false;

    std::vector<size_t> placed;
    root_ = read_bsp(*tree, placed);
    hit_.reset();

    // From here on the panels' handlers run, and they may release this layout.
    const weak<layout_c> self = this;
    for (const size_t panel : placed) {
        if (self && panels_[panel]) panels_[panel]->dock_directly();
    }
    for (const atom_c& element : atom_c::iter_c(description->get_child(L"floating"), L"floating")) {
        if (const auto panel = self ? find_panel(element.get_text()) : std::nullopt) {
            restore_floating(panels_[*panel], element);
        }
    }
    if (self) arrange(rect_, false);
    if (!self) return true;

    const auto any_panel = std::ranges::find_if(panels_, &weak<wnd_c>::get);
    if (any_panel != panels_.end() && (*any_panel)->parent()) (*any_panel)->parent()->redraw_tree();
    return true;
}

bool docks_c::load_text(std::string_view xml) {
    xml_c document;
    return document.load_text(xml) && restore(document);
}

bool docks_c::load_file(const wchar_t* path) {
    xml_c document;
    return document.load_file(path) && restore(document);
}

}  // namespace quillmark::qmkit::sys::ui::layout
