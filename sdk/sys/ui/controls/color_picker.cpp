#include "sys/ui/controls/color_picker.h"

#include "sys/dag/px_auto.h"
#include "sys/img/image.h"
#include "sys/img/theme.h"
#include "sys/numeric.h"
#include "sys/ui/controls/attributes.h"
#include "sys/ui/controls/bucket.h"
#include "sys/ui/os.h"
#include "sys/ui/themed.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

constexpr u32 close_message = first_user_message + 123;
constexpr u64 close_wparam = 1;
constexpr i64 close_lparam = 2;
constexpr u32 watch_period_ms = 100;

// The ids of the picker's parameter blocks are never stored, so the id tables do not list them.
constexpr u32 mode_block_id = 0xF548685;
constexpr u32 mode_id = 0x8B19456;
constexpr u32 channel_ids[] = {0x7E2102E, 0xE897968, 0x1D8246D};

struct notation_t {
    u32 block_id;
    const wchar_t* name;
    bool hsv, bytes;
};

constexpr notation_t notations[] = {
    {0x4210B2F, L"RGB, 0 to 1.0", false, false},
    {0xA1FC9ED, L"RGB, 0 to 255", false, true},
    {0x82CB010, L"HSV, 0 to 1.0", true, false},
    {0x931D063, L"HSV, 0 to 255", true, true},
};

// What all pickers share.
i32 last_mode = 1;
constinit std::array<vec3_t, 12> recent_colors = [] {
    std::array<vec3_t, 12> colors;
    colors.fill(vec3_t::all(1));
    return colors;
}();

void remember(vec3_t color) {
    if (std::ranges::count(recent_colors, color) > 0) return;
    std::shift_right(recent_colors.begin(), recent_colors.end(), 1);
    recent_colors.front() = color;
}

class channel_block_c : public dag::px_auto_c {
public:
    channel_block_c(const notation_t& shown) : notation(shown) {}

    u32 class_id() const override { return notation.block_id; }
    bool is_a(u32 id) const override { return id == class_id() || px_auto_c::is_a(id); }

    void declare_attributes() override {
        using namespace dag::decl;
        constexpr const wchar_t* letters[2][3] = {{L"R", L"G", L"B"}, {L"H", L"S", L"V"}};
        for (size_t i = 0; i < 3; ++i) {
            const wchar_t* const letter = letters[notation.hsv][i];
            const row_c row = notation.bytes ? integer(channel_ids[i], letter).range(0, 255)
                                             : real(channel_ids[i], letter).range(0, 1).step(0.05);
            node().add_attrs(std::array{row.key(letter)});
        }
    }

    vec3_t read() {
        vec3_t channels;
        for (size_t i = 0; i < 3; ++i) channels[i] = node().get_real(channel_ids[i]);
        return notation.bytes ? channels / 255 : channels;
    }

    /// Whether any channel changed.
    bool write(vec3_t channels) {
        const auto [r, g, b] = to_rgb8(channels);
        const u8 bytes[] = {r, g, b};
        bool changed = false;
        for (size_t i = 0; i < 3; ++i) {
            const dag::plug_ref_c plug = node().find_plug(channel_ids[i]);
            changed |= notation.bytes ? plug.set_int(bytes[i]) : plug.set_real(channels[i]);
        }
        return changed;
    }

    const notation_t& notation;
};

class mode_block_c : public xclass_c<dag::px_auto_c, mode_block_id> {
public:
    void declare_attributes() override {
        wstring_c items;
        for (const notation_t& notation : notations) {
            if (!items.empty()) items += L"|";
            items += notation.name;
        }
        node().add_attrs(std::array{dag::decl::choice(mode_id, L"Mode", items.c_str(), last_mode).key(L"mode")});
    }
};

dag::ae_template_c make_template(std::wstring_view title, std::span<const u32> ids) {
    dag::ae_template_c layout;
    layout.begin_rollup(title);
    for (const u32 id : ids) layout.add_attr(id);
    layout.end_rollup();
    return layout;
}

struct swatch_t {
    rect_t rect;
    vec3_t color;
};

/// Six hues, ten greys from white to black, and the recent colours.
std::vector<swatch_t> swatches() {
    std::vector<swatch_t> all;
    const auto add = [&all](point_t& corner, point_t size, vec3_t color) {
        all.push_back({rect_t::at(corner, size), color});
        corner.x += size.x;
    };

    point_t corner{84, 20};
    for (const vec3_t hue : {vec3_t{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}, {1, 0, 1}}) {
        add(corner, {24, 12}, hue);
    }
    corner = {84, 32};
    add(corner, {24, 12}, vec3_t::all(1));
    for (float grey = 230; grey >= 55; grey -= 25) add(corner, {12, 12}, vec3_t::all(grey / 255));
    add(corner, {24, 12}, vec3_t::all(0));
    corner = {84, 58};
    for (const vec3_t color : recent_colors) add(corner, {17, 17}, color);
    return all;
}

constexpr rect_t current_rect{20, 20, 68, 68};

/// How far the point lies from the first pixel of the rectangle to its last, from 0 to 1 on each axis.
vec2_t fraction_in(const rect_t& rect, point_t point) {
    const vec2_t offset = to_vec2(point - rect.origin()), reach = to_vec2(rect.size() - point_t{1, 1});
    return {std::clamp(offset.x / reach.x, 0.0f, 1.0f), std::clamp(offset.y / reach.y, 0.0f, 1.0f)};
}

/// Red lies to the right of the ring's middle, and the hue grows clockwise.
float hue_toward(vec2_t direction) {
    const float turns = std::atan2(direction.y, direction.x) / (2 * pi) + 1;
    return turns - std::floor(turns);
}

/// Gives every pixel the colour of its centre.
void shade(img_c& canvas, const rect_t& rect, const auto& color_at) {
    for (i32 y = rect.y0; y < rect.y1; ++y) {
        for (i32 x = rect.x0; x < rect.x1; ++x) {
            canvas.draw_pixel(x, y, to_rgb8(color_at(to_vec2({x, y}) + vec2_t{0.5f, 0.5f})));
        }
    }
}

void draw_marker(img_c& canvas, vec2_t at) {
    canvas.draw_circle_aa(at.x, at.y, 3, rgb8_c::black);
    canvas.draw_circle_aa(at.x, at.y, 5, rgb8_c::white);
}

bool holds_press(const wnd_c& window) {
    return window.button_held() ||
           std::ranges::any_of(window.children(), [](const weak<wnd_c>& child) { return holds_press(*child); });
}

}  // namespace

/// The two attribute editors, for the channels and for their notation, and the blocks that they edit.
class color_picker_c::numbers_c : public dag::listener_c {
public:
    explicit numbers_c(color_picker_c& picker) : picker_(picker), channel_editor_(add_editor({4, 92}, {68, 62}, 12)) {
        for (const notation_t& notation : notations) {
            channel_editor_.add_template(notation.block_id, make_template(notation.name, channel_ids));
        }
        attributes_c& mode_editor = add_editor({294, 140}, {134, 24}, 32);
        mode_editor.add_template(mode_block_id, make_template(L"Mode", {&mode_id, 1}));
        mode_editor.set_node(mode_.node(), this);
        show_notation();
    }

    void show_color() {
        if (write_block()) channel_editor_.refresh_values();
    }

    bool on_attr_changed(dag::node_ref_c, u32 id, u32) override {
        if (id == mode_id) {
            show_notation();
        } else {
            block().notation.hsv ? picker_.set_hsv(block().read()) : picker_.set_rgb(block().read());
        }
        return true;
    }

private:
    attributes_c& add_editor(point_t corner, point_t size, i32 label_width) {
        auto& editor = picker_.make_child<attributes_c>();
        editor.create_child(picker_, attributes_c::style_elastic | attributes_c::style_norollups);
        editor.set_label_width(label_width);
        editor.set_rect(rect_t::at(picker_.get_client_rect().origin() + corner, size), false);
        return editor;
    }

    i32 mode() { return mode_.node().get_int(mode_id); }
    channel_block_c& block() { return blocks_[mode()]; }
    bool write_block() { return block().write(block().notation.hsv ? picker_.hsv_ : picker_.rgb_); }

    void show_notation() {
        last_mode = mode();
        write_block();
        channel_editor_.set_node(block().node(), this);
    }

    color_picker_c& picker_;
    channel_block_c blocks_[4] = {notations[0], notations[1], notations[2], notations[3]};
    mode_block_c mode_;
    attributes_c& channel_editor_;
};

color_picker_c::color_picker_c() = default;

// The editors go before the blocks that they show.
color_picker_c::~color_picker_c() { close(close_mode::destroy); }

vec3_t color_picker_c::rgb_to_hsv(vec3_t rgb) {
    constexpr float tiny = 1e-6f;
    const auto [r, g, b] = max(rgb, {});
    const auto [low, high] = std::minmax({r, g, b});
    if (high <= tiny) return {};

    float hue = 0;
    if (high - low > tiny) {
        const float chroma = r + g + b - 3 * low;
        hue = r == high ? (g - b) / chroma : g == high ? 1 + (b - r) / chroma : 2 + (r - g) / chroma;
        if (hue < 0) hue += 3;
    }
    return saturate({hue / 3, (high - low) / high, high});
}

vec3_t color_picker_c::hsv_to_rgb(vec3_t hsv) {
    const float t = std::clamp(3 * hsv.x, 0.0f, 3.0f);
    const vec3_t mix = t < 1 ? vec3_t{1 - t, t, 0} : t < 2 ? vec3_t{0, 2 - t, t - 1} : vec3_t{t - 2, 0, 3 - t};
    const vec3_t pure = mix / std::max({mix.x, mix.y, mix.z});
    return saturate(lerp(vec3_t::all(1), pure, std::clamp(hsv.y, 0.0f, 1.0f)) * hsv.z);
}

bool color_picker_c::popup(bucket_c& opener, vec3_t rgb, u32 id) {
    rgb_ = rgb;
    hsv_ = rgb_to_hsv(rgb);
    set_control_id(id);
    return tooltip_c::popup(opener, std::nullopt, opener.get_rect_in_top().center(), true);
}

void color_picker_c::on_create() {
    numbers_ = std::make_unique<numbers_c>(*this);
    show_children(true);
    // No `on_mouse_leave` comes for a pointer that goes out from the combo box's list or at the end of a spinner's
    // drag.
    os_set_timer(hwnd(), watch_period_ms);
}

void color_picker_c::change(vec3_t rgb, vec3_t hsv) {
    rgb_ = rgb;
    hsv_ = hsv;
    redraw();
    numbers_->show_color();
    raise_event(event::color_changed, {.color = rgb});
}

rect_t color_picker_c::rect_of(part which) {
    constexpr rect_t rects[] = {
        {84, 90, 288, 105},  {84, 114, 288, 129}, {84, 138, 288, 153},
        {324, 36, 399, 111}, {319, 31, 404, 116}, {304, 16, 419, 131},
    };
    return rects[static_cast<size_t>(which)];
}

void color_picker_c::paint(img_c& canvas, const rect_t&, point_t origin) {
    img_c content(get_content_size().x, get_content_size().y, pixel_format::rgb8);
    content.fill(theme.colors[theme_color::background]);
    for (const auto& [rect, color] : swatches()) {
        content.fill_rect(rect, to_rgb8(color));
        content.draw_frame(rect, rgb8_c::black);
    }
    content.fill_rect(current_rect, to_rgb8(rgb_));
    content.draw_bevel_frame(current_rect.inset(-1));
    for (const part slider : {part::red, part::green, part::blue}) paint_slider(content, slider);
    paint_wheel(content);
    canvas.blit_at(origin.x, origin.y, content);
}

void color_picker_c::paint_slider(img_c& canvas, part which) const {
    const rect_t rect = rect_of(which);
    const auto channel = static_cast<size_t>(which);
    vec3_t color = rgb_;
    for (i32 x = rect.x0; x < rect.x1; ++x) {
        color[channel] = fraction_in(rect, {x, 0}).x;
        canvas.draw_vline(x, rect.y0, rect.y1 - 1, to_rgb8(color));
    }
    const i32 marker = rect.x0 + saturate_cast<i32>(static_cast<float>(rect.width()) * saturate(rgb_)[channel]);
    canvas.fill_rect(marker - 1, rect.y0, marker + 2, rect.y1, rgb8_c::black);
    canvas.draw_vline(marker, rect.y0, rect.y1 - 1, rgb8_c::white);
    canvas.draw_bevel_frame(rect.inset(-1));
}

void color_picker_c::paint_wheel(img_c& canvas) const {
    const rect_t ring = rect_of(part::ring), hole = rect_of(part::gap).inset(1), square = rect_of(part::square);
    const vec2_t middle = to_vec2(ring.center()), corner = to_vec2(square.origin());
    const auto side = static_cast<float>(square.width());

    shade(canvas, ring, [&](vec2_t at) { return hsv_to_rgb({hue_toward(at - middle), 1, 1}); });
    canvas.fill_rect(hole, theme.colors[theme_color::background]);
    canvas.draw_bevel_frame_inverse(hole);
    canvas.draw_bevel_frame(ring.inset(-1));

    shade(canvas, square, [&](vec2_t at) {
        return hsv_to_rgb({hsv_.x, (at.x - corner.x) / side, 1 - (at.y - corner.y) / side});
    });
    canvas.draw_bevel_frame(square.inset(-1));
    draw_marker(canvas, corner + vec2_t{hsv_.y, 1 - hsv_.z} * side);

    // The ring is square, and the marker keeps to the middle of its band.
    const vec2_t direction{std::cos(2 * pi * hsv_.x), std::sin(2 * pi * hsv_.x)};
    const auto reach = static_cast<float>(square.width() / 2 + 13);
    draw_marker(canvas, middle + direction * (reach / std::max(std::abs(direction.x), std::abs(direction.y))));
}

void color_picker_c::on_left_down(point_t point) {
    for (const auto& [rect, color] : swatches()) {
        if (rect.contains(point)) return set_rgb(color);
    }
    for (const part candidate : {part::red, part::green, part::blue, part::square, part::gap, part::ring}) {
        if (!rect_of(candidate).contains(point)) continue;
        pressed_ = candidate;
        return on_mouse_drag(point);
    }
}

void color_picker_c::on_mouse_drag(point_t point) {
    if (!pressed_) return;
    const vec2_t at = fraction_in(rect_of(*pressed_), point);
    switch (*pressed_) {
    case part::red: return set_rgb({at.x, rgb_.y, rgb_.z});
    case part::green: return set_rgb({rgb_.x, at.x, rgb_.z});
    case part::blue: return set_rgb({rgb_.x, rgb_.y, at.x});
    case part::square: return set_hsv({hsv_.x, at.x, 1 - at.y});
    case part::gap: return set_hsv(hsv_);
    case part::ring: return set_hsv({hue_toward(at - vec2_t{0.5f, 0.5f}), hsv_.y, hsv_.z});
    }
}

void color_picker_c::end_press() {
    pressed_.reset();
    close_if_left();
}

/// A pointer over the combo box's list, which is a window of its own, has not left; nor has one that still drags.
void color_picker_c::close_if_left() {
    if (get_rect_in_top().contains(os_get_cursor_pos()) || holds_press(*this)) return;
    os_post_message(hwnd(), close_message, close_wparam, close_lparam);
}

i64 color_picker_c::on_message(u32 message, u64 wparam, i64 lparam) {
    if (message != close_message || wparam != close_wparam || lparam != close_lparam) return 0;
    const weak<wnd_c> self = this;
    if (find_child_by_hwnd(os_get_focus())) set_focus();  // Commits a number that is being typed.
    if (!self) return 1;
    remember(rgb_);
    if (auto* const opener = object_cast<bucket_c>(parent())) opener->close_picker();
    return 1;
}

}  // namespace quillmark::qmkit::sys::ui::control
