#include "sys/ui/controls/canvas_shapes.h"

#include <array>

#include "sys/ui/controls/canvas_view.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control::canvas {
namespace {

using dag::node_ref_c;
using dag::side_t;

constexpr rgb8_c category_colors[] = {
    {164, 196, 0}, {96, 169, 23},   {0, 138, 0},     {0, 171, 169},   {27, 161, 226}, {0, 80, 239},   {106, 0, 255},
    {170, 0, 255}, {244, 114, 208}, {216, 0, 115},   {162, 0, 37},    {229, 20, 0},   {250, 104, 0},  {240, 163, 10},
    {227, 200, 0}, {130, 90, 44},   {109, 135, 100}, {100, 118, 135}, {118, 96, 138}, {135, 121, 78},
};

// Nodes.

constexpr i32 header_bottom = 25, swatch_side = 24;
constexpr i32 connector_radius = 6;
constexpr size_t max_shown_units = 64;

/// The opacity of a connector by the distance from its centre, across and down.
constexpr u8 connector_alpha[connector_radius + 1][connector_radius + 1] = {
    {255, 255, 255, 255, 255, 255, 255},  //
    {255, 255, 255, 255, 255, 255, 234},  //
    {255, 255, 255, 255, 255, 255, 173},  //
    {255, 255, 255, 255, 255, 212, 75},   //
    {255, 255, 255, 255, 226, 153, 0},    //
    {255, 255, 255, 212, 153, 0, 0},      //
    {255, 234, 173, 75, 0, 0, 0},
};

/// `start` lies on the baseline.
void draw_label(img_c& image, point_t start, i32 room, std::wstring_view text, rgb8_c color) {
    wchar_t buffer[max_shown_units];
    image.draw_text(start.x, start.y, img_c::ellipsize_text(text, room, buffer), color, text_flag::baseline);
}

void draw_header(img_c& image, const rect_t& body, node_ref_c node) {
    const rgb8_c color = category_color(node.category());
    const i32 swatch_x = body.x1 - 1 - swatch_side;
    image.fill_rect(body.x0 + 1, 1, body.x1 - 1, header_bottom, color);
    node.draw_swatch(image, {swatch_x, 1}, {swatch_side, swatch_side});
    image.draw_hline(body.x0, header_bottom, body.x1, rgb8_c::black);
    image.draw_vline(swatch_x - 1, 1, header_bottom, rgb8_c::black);

    const rgb8_c ink = (color.r + 2 * color.g + color.b) / 4 < 128 ? rgb8_c::white : rgb8_c::black;
    const i32 x = body.x0 + 4, room = swatch_x - x - 4;
    draw_label(image, {x, 11}, room, class_description(node.class_id()), average(average(color, ink), ink));
    draw_label(image, {x, 22}, room, node.get_name(), ink);
}

/// Returns its centre.
point_t draw_connector(img_c& image, const rect_t& body, const connector_t& connector) {
    const dag::plug_ref_c plug = connector.plug;
    const i32 y = connector.area().center().y - plug.owner().get_rect().y0 - 1;
    const point_t center{plug.is_output() ? body.x1 - 2 : body.x0, y};
    const dag::category_t category = plug.is_output() ? plug.owner().category() : plug.link_category();
    const rgb8_c color = plug.first_connection() ? rgb8_c::white : category_color(category);

    const auto ring = [&](float radius, rgb8_c ink) {
        image.draw_circle_aa(static_cast<float>(center.x), static_cast<float>(center.y), radius, ink);
    };
    image.draw_circle(center, 3, color);
    for (const float radius : {3.5f, 4.0f, 4.5f, 5.0f}) ring(radius, color);
    ring(connector_radius, rgb8_c::black);
    return center;
}

/// Writes the plugs' keys beside their connectors, and returns the centres of those. An input's key gives way to that
/// of an output in the same row.
std::vector<point_t> draw_rows(img_c& image, const rect_t& body, node_ref_c node) {
    constexpr i32 indent = 10, gap = 4, baseline_drop = 4;
    std::vector<point_t> centers;
    std::vector<i32> free_until;
    for (const connector_t& output : connectors(node, side_t::outputs)) {
        const i32 x = body.x1 - indent, y = centers.emplace_back(draw_connector(image, body, output)).y + baseline_drop;
        const point_t extent =
            image.draw_text(x, y, output.plug.key(), rgb8_c::black, text_flag::baseline | text_flag::right);
        free_until.push_back(x - extent.x - gap);
    }
    for (const connector_t& input : connectors(node, side_t::inputs)) {
        const i32 x = body.x0 + indent, y = centers.emplace_back(draw_connector(image, body, input)).y + baseline_drop;
        const i32 end = input.row < free_until.size() ? free_until[input.row] : body.x1 - 1;
        draw_label(image, {x, y}, end - x, input.plug.key(), rgb8_c::black);
    }
    return centers;
}

/// Makes everything transparent but the body and the connectors.
void cut_out(img_c& image, const rect_t& body, std::span<const point_t> centers) {
    image.to_rgba8();
    for (i32 y = 0; y < image.height(); ++y) {
        const std::span<rgba8_c> row = image.row<rgba8_c>(y);
        for (i32 i = 0; i < node_overhang; ++i) row[i].a = row[body.x1 + i].a = 0;
    }
    for (const point_t center : centers) {
        const rect_t area = intersect(rect_t::at(center, {1, 1}).inset(-connector_radius), image.bounds());
        for (i32 y = area.y0; y < area.y1; ++y) {
            for (i32 x = area.x0; x < area.x1; ++x) {
                u8& alpha = image.row<rgba8_c>(y)[x].a;
                alpha = std::max(alpha, connector_alpha[std::abs(y - center.y)][std::abs(x - center.x)]);
            }
        }
    }
}

// Links.

constexpr i32 link_segments = 32;
constexpr u8 bevel_weight = 64;

using curve_t = std::array<vec2_t, 6>;

float length(vec2_t v) { return std::hypot(v.x, v.y); }

/// Leaves and arrives level, running from left to right.
curve_t link_curve(vec2_t from, vec2_t to, float reach) {
    return {from,
            {from.x + reach, from.y},
            {0.9f * from.x + 0.1f * to.x, from.y},
            {0.1f * from.x + 0.9f * to.x, to.y},
            {to.x - reach, to.y},
            to};
}

/// De Casteljau's construction.
vec2_t point_on(curve_t points, float u) {
    for (size_t count = points.size() - 1; count > 0; --count) {
        for (size_t i = 0; i < count; ++i) points[i] = points[i] + (points[i + 1] - points[i]) * u;
    }
    return points[0];
}

/// A triangle that reaches `size` pixels before and behind the middle of a segment, with four samples to a pixel.
void draw_arrow_head(img_c& image, vec2_t from, vec2_t to, float size, rgb8_c color) {
    const float distance = length(to - from);
    if (distance <= 1e-6f) return;
    const vec2_t ahead = (to - from) * (1 / distance), middle = (from + to) * 0.5f;
    const auto covers = [&](vec2_t sample) {
        const vec2_t d = sample - middle;
        const float along = d.x * ahead.x + d.y * ahead.y, across = d.y * ahead.x - d.x * ahead.y;
        return along >= -size && std::abs(across) <= (size - along) / 4;
    };

    const point_t center{static_cast<i32>(middle.x), static_cast<i32>(middle.y)};
    const rect_t area = rect_t::at(center, {1, 1}).inset(-2 * static_cast<i32>(size));
    constexpr vec2_t samples[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (i32 y = area.y0; y < area.y1; ++y) {
        for (i32 x = area.x0; x < area.x1; ++x) {
            const auto inside = std::ranges::count_if(samples, [&](vec2_t s) { return covers(to_vec2({x, y}) + s); });
            if (inside > 0) image.draw_pixel(x, y, color, static_cast<u8>(inside * 255 / 4));
        }
    }
}

void stroke(img_c& image, const curve_t& curve, i32 arrow_size, rgb8_c color) {
    const bool has_arrow = arrow_size >= 2 && static_cast<float>(5 * arrow_size) < length(curve.back() - curve.front());
    vec2_t previous = curve.front();
    for (i32 segment = 1; segment <= link_segments; ++segment) {
        const vec2_t next = point_on(curve, static_cast<float>(segment) / link_segments);
        image.draw_line_aa(previous, next, color);
        if (has_arrow && segment == link_segments / 2) {
            draw_arrow_head(image, previous, next, static_cast<float>(arrow_size), color);
        }
        previous = next;
    }
}

}  // namespace

rgb8_c category_color(dag::category_t category) {
    return category_colors[std::min(static_cast<size_t>(category), std::size(category_colors) - 1)];
}

img_c render_node(node_ref_c node) {
    const rect_t body = rect_t::at({node_overhang, 0}, node.get_rect().size());
    if (body.empty()) return {};
    img_c image(body.x1 + node_overhang, body.y1, pixel_format::rgb8);
    image.fill_rect(body, rgb8_c::white);
    draw_header(image, body, node);
    image.draw_frame(body, rgb8_c::black);
    cut_out(image, body, draw_rows(image, body, node));
    return image;
}

void draw_link(img_c& image, point_t output, point_t input, i32 zoom, rgb8_c color) {
    const rect_t bounds = spanned(output, input);
    const rect_t pixels{bounds.x0, bounds.y0, bounds.x1 + 1, bounds.y1 + 1};
    if (output == input || intersect(pixels, image.clip()).empty()) return;

    const view_t view{zoom};
    const float bevel = static_cast<float>(view.scaled(70)) / 100;
    const auto reach = static_cast<float>(bounds.width() / 3);
    const rgb8_c lit = blend(color, rgb8_c::white, bevel_weight), shaded = blend(color, rgb8_c::black, bevel_weight);
    const std::pair<vec2_t, rgb8_c> passes[] = {
        {{-1, -1}, lit}, {{1, -1}, lit}, {{-1, 1}, shaded}, {{1, 1}, shaded}, {{0, 0}, color},
    };
    for (const auto& [direction, ink] : passes) {
        const vec2_t offset = direction * bevel;
        stroke(image, link_curve(to_vec2(output) + offset, to_vec2(input) + offset, reach), view.scaled(7), ink);
    }
}

}  // namespace quillmark::qmkit::sys::ui::control::canvas
