// The layers of the node-graph canvas, from the grid up to the overview.

#include "sys/img/draw/raster.h"
#include "sys/img/theme.h"
#include "sys/ui/controls/canvas.h"
#include "sys/ui/controls/canvas_shapes.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace canvas;
using dag::node_ref_c;
namespace node_flag = dag::node_flag;

constexpr rgb8_c link_color{255, 64, 64}, drawn_link_color{255, 255, 64};
constexpr i32 grid_pitch = 10, least_grid_zoom = 4;
constexpr u8 grid_weight = 32, band_weight = 64;
constexpr i32 least_node_size = 8;
constexpr i32 overview_size = 150, overview_margin = 8;

constexpr std::wstring_view help_lines[] = {
    L"Click to select a node",
    L"Double-Click to zoom-to-fit",
    L"Alt + drag an O plug to Drag and Drop",
    L"Shift + drag to move an I sub-graph",
    L"Ctrl + drag to clone a node",
    L"Ctrl + Shift + drag to clone an I sub-graph",
};

class painter_c {
public:
    painter_c(img_c& image, const rect_t& client, point_t origin, const view_t& view)
        : image_(image), client_(client), origin_(origin), view_(view) {}

    void grid() const {
        if (view_.zoom < least_grid_zoom) return;
        const rgb8_c color = blend(theme.colors[theme_color::canvas], rgb8_c::black, grid_weight);
        const rect_t area = view_.visible_area();
        for (i32 y = area.y0 / grid_pitch * grid_pitch; y < area.y1; y += grid_pitch) {
            image_.draw_hline(client_.x0, to_image({0, y}).y, client_.x1 - 1, color);
        }
        for (i32 x = area.x0 / grid_pitch * grid_pitch; x < area.x1; x += grid_pitch) {
            image_.draw_vline(to_image({x, 0}).x, client_.y0, client_.y1 - 1, color);
        }
    }

    void help() const {
        for (i32 y = client_.y1 - 80; const std::wstring_view line : help_lines) {
            image_.draw_text(client_.x0 + 4, y, line, accent());
            y += 12;
        }
    }

    void link(point_t output, point_t input, rgb8_c color) const {
        draw_link(image_, to_image(output), to_image(input), view_.zoom, color);
    }

    void links_into(node_ref_c node) const {
        for (const connector_t& input : connectors(node, dag::side_t::inputs)) {
            const connector_t output = input.source();
            if (!output.plug.owner().has_flags(node_flag::shown)) continue;
            link(output.area().center(), input.area().center(), link_color);
        }
    }

    void box(node_ref_c node) const {
        const rect_t extent = node.get_rect().inset(-node_overhang, 0);
        const point_t size{std::max(view_.scaled(extent.width()), least_node_size),
                           std::max(view_.scaled(extent.height()), least_node_size)};
        const rect_t area = rect_t::at(to_image(extent.origin()), size);
        if (!intersect(area, client_).empty()) image_.blit_scaled(area.x0, area.y0, size.x, size.y, render_node(node));
        if (!node.has_flags(node_flag::selected)) return;
        const i32 outer = view_.scaled(6), inner = view_.scaled(4);
        image_.draw_frame(area.inset(-outer), accent(), outer - inner + 1);
    }

    void rubber_band(point_t a, point_t b) const { band(spanned(to_image(a), to_image(b))); }

    /// All shown nodes in miniature, and the part of the graph that is in view.
    void overview(std::span<const node_ref_c> nodes, const rect_t& bounds) const {
        const point_t corner = origin_ + point_t{client_.width() - overview_margin - overview_size, overview_margin};
        band(rect_t::at(corner, {overview_size, overview_size}));
        const i64 side = std::max(bounds.width(), bounds.height());
        if (nodes.empty() || side <= 0) return;

        const auto map = [side](i64 value, i64 start, i64 extent) {
            const i64 pixel = ((value - start + (side - extent) / 2) * overview_size + side / 2) / side;
            return static_cast<i32>(std::clamp<i64>(pixel, 0, overview_size));
        };
        const auto miniature = [&](const rect_t& area) {
            return rect_t{map(area.x0, bounds.x0, bounds.width()), map(area.y0, bounds.y0, bounds.height()),
                          map(area.x1, bounds.x0, bounds.width()), map(area.y1, bounds.y0, bounds.height())}
                .moved(corner);
        };
        for (const node_ref_c node : nodes) {
            image_.draw_frame(miniature(node.get_rect()), category_color(node.category()));
        }
        band(miniature(view_.visible_area()));
    }

private:
    static rgb8_c accent() { return theme.colors[theme_color::accent]; }
    point_t to_image(point_t graph) const { return origin_ + view_.to_client(graph); }

    void band(const rect_t& area) const {
        if (const rect_t inside = area.inset(1); !inside.empty()) {
            img::paint_between(image_, inside.x0, inside.y0, inside.x1 - 1, inside.y1 - 1, accent(), band_weight);
        }
        image_.draw_dotted_frame(area);
    }

    img_c& image_;
    rect_t client_;
    point_t origin_;
    const view_t& view_;
};

}  // namespace

void canvas_c::paint(img_c& image, const rect_t& client, point_t origin) {
    image.fill(theme.colors[theme_color::canvas]);
    if (!enabled()) return;

    const painter_c painter(image, client, origin, view_);
    painter.grid();
    painter.help();
    const std::vector<node_ref_c> nodes = nodes_with(dag_, node_flag::shown);
    for (const node_ref_c node : nodes) painter.links_into(node);
    for (const node_ref_c node : nodes) painter.box(node);

    if (gesture_.kind == mode::link) {
        point_t output = gesture_.fixed_end.area().center(), input = gesture_.pointer;
        if (gesture_.fixed_end.plug.is_input()) std::swap(output, input);
        painter.link(output, input, drawn_link_color);
    } else if (gesture_.kind == mode::band) {
        painter.rubber_band(gesture_.anchor, gesture_.pointer);
    }
    if (dag_) painter.overview(nodes, shown_bounds(dag_));
}

}  // namespace quillmark::qmkit::sys::ui::control
