#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>
#include <ole2.h>
#include <windows.h>

#include <algorithm>

#include "sys/img/theme.h"
#include "sys/io/path.h"
#include "sys/os/process.h"
#include "sys/ui/os.h"

namespace quillmark::qmkit::test {

using namespace sys;
using namespace sys::ui;

namespace {

struct button_t {
    mouse_button button;
    int vk;
    DWORD down, up;
};

constexpr button_t buttons[] = {
    {mouse_button::left, VK_LBUTTON, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP},
    {mouse_button::right, VK_RBUTTON, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP},
    {mouse_button::middle, VK_MBUTTON, MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP},
};

constexpr std::pair<u32, int> modifier_keys[] = {
    {modifier::ctrl, VK_LCONTROL}, {modifier::shift, VK_LSHIFT}, {modifier::alt, VK_LMENU}};

const button_t& describe(mouse_button button) { return *std::ranges::find(buttons, button, &button_t::button); }

// Mouse input carries a time of our choosing, which decides what the system takes for a double click.
DWORD mouse_clock_lead_ms = 0;

DWORD mouse_clock() { return GetTickCount() + mouse_clock_lead_ms; }

void send_mouse(DWORD flags, int data = 0, DWORD time = mouse_clock()) {
    INPUT input{.type = INPUT_MOUSE};
    input.mi = {.mouseData = static_cast<DWORD>(data), .dwFlags = flags, .time = time};
    SendInput(1, &input, sizeof input);
}

void send_key(u32 vk, bool down) {
    INPUT input{.type = INPUT_KEYBOARD};
    input.ki = {.wVk = static_cast<WORD>(vk),
                .wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)),
                .dwFlags = down ? DWORD{0} : KEYEVENTF_KEYUP};
    SendInput(1, &input, sizeof input);
}

/// When the pointer jumps, Wine takes the state of the modifiers from the X server, which knows nothing of ours.
void restore_modifiers(u32 modifiers) {
    const HDC screen = GetDC(nullptr);
    GetPixel(screen, 0, 0);  // waits for the server to have dealt with the jump
    ReleaseDC(nullptr, screen);
    for (const auto& [bit, vk] : modifier_keys) {
        if (has_any(modifiers, bit) && GetAsyncKeyState(vk) >= 0) send_key(vk, true);
    }
}

rect_t screen_rect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

point_t half(point_t size) { return {size.x / 2, size.y / 2}; }

img_c read_pixels(HDC source, const rect_t& area) {
    if (area.empty()) return {};
    const BITMAPINFO info{.bmiHeader = {sizeof(BITMAPINFOHEADER), area.width(), -area.height(), 1, 32, BI_RGB}};
    void* bits = nullptr;
    const HDC memory = CreateCompatibleDC(source);
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, area.width(), area.height(), source, area.x0, area.y0, SRCCOPY);
    GdiFlush();

    img_c image(area.width(), area.height(), pixel_format::rgb8);
    const auto* quad = static_cast<const RGBQUAD*>(bits);
    for (int y = 0; y < image.height(); ++y) {
        for (rgb8_c& pixel : image.row<rgb8_c>(y)) pixel = {quad->rgbRed, quad->rgbGreen, quad->rgbBlue}, ++quad;
    }
    DeleteDC(memory);
    DeleteObject(bitmap);
    return image;
}

}  // namespace

spot_t::spot_t(const wnd_c& window) : spot_t(window, half(window.get_client_rect().size())) {}
spot_t::spot_t(const wnd_c& window, point_t client_point) : point(window.client_to_top(client_point)) {}
spot_t::spot_t(hwnd_t hwnd) : spot_t(hwnd, half(os_client_size(hwnd))) {}

spot_t::spot_t(hwnd_t hwnd, point_t client_point) {
    POINT on_screen{client_point.x, client_point.y};
    ClientToScreen(hwnd, &on_screen);
    point = {on_screen.x, on_screen.y};
}

spot_t spot_t::local(const wnd_c& window, point_t point) { return spot_t(window.get_rect_in_top().origin() + point); }

bool test_window_c::on_event(wnd_c& source, event code, const event_arg_t& argument) {
    events.push_back({code, argument, source.get_name()});
    return wnd_c::on_event(source, code, argument);
}

std::vector<i64> test_window_c::values_of(event code) const {
    std::vector<i64> values;
    for (const event_record_t& record : events) {
        if (record.code == code) values.push_back(record.argument.value);
    }
    return values;
}

/// The message loop of a host program, on its own fiber. Timer messages come only when nothing else is waiting, and
/// every nested loop dispatches them, so a timer is what hands control back to the test.
class ui_driver_c::pump_c {
public:
    pump_c() : test_fiber_(ConvertThreadToFiber(nullptr)), pump_fiber_(CreateFiber(stack_size, loop, nullptr)) {
        instance_ = this;
        OleInitialize(nullptr);  // as a host does, for drag and drop
    }

    ~pump_c() {
        PostQuitMessage(0);
        const ULONGLONG deadline = GetTickCount64() + quit_limit_ms;
        while (!quit_ && GetTickCount64() < deadline) run_until_idle();
        EXPECT_TRUE(quit_) << "A message loop does not end.";
        OleUninitialize();
        DeleteFiber(pump_fiber_);
        ConvertFiberToThread();
    }

    void run_until_idle(std::function<void()> call = {}) {
        call_ = std::move(call);
        const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, on_idle);
        pumping_ = true;
        SwitchToFiber(pump_fiber_);
        pumping_ = false;
        KillTimer(nullptr, timer);
    }

private:
    static constexpr size_t stack_size = 2 << 20;
    static constexpr ULONGLONG quit_limit_ms = 60'000;

    static void CALLBACK loop(void*) {
        for (MSG message;;) {
            if (GetMessageW(&message, nullptr, 0, 0) > 0) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            } else {
                instance_->quit_ = true;
                SwitchToFiber(instance_->test_fiber_);
                instance_->quit_ = false;
            }
        }
    }

    static void CALLBACK on_idle(HWND, UINT, UINT_PTR, DWORD) {
        if (!instance_->pumping_) return;
        if (const auto call = std::exchange(instance_->call_, {})) return call();
        SwitchToFiber(instance_->test_fiber_);
    }

    static inline pump_c* instance_ = nullptr;
    void* test_fiber_;
    void* pump_fiber_;
    std::function<void()> call_;
    bool pumping_ = false, quit_ = false;
};

ui_driver_c::ui_driver_c(const wchar_t* product_code) : pump_(std::make_unique<pump_c>()) {
    if (theme.light != (wstring_c(product_code) == L"Ker3")) theme_shutdown();
    theme_init(product_code);
    move(spot_t(point_t{}));
}

ui_driver_c::~ui_driver_c() {
    hold(0);
    for (const button_t& button : buttons) {
        if (GetAsyncKeyState(button.vk) < 0) release(button.button);
    }
}

void ui_driver_c::open(wnd_c& window, point_t size, u32 frame_word, std::wstring_view caption) {
    ASSERT_TRUE(window.create_window(nullptr, nullptr, nullptr, caption, size, frame_word));
    activate(window.hwnd());
}

void ui_driver_c::activate(hwnd_t hwnd) {
    // A window manager answers in its own time, and a late answer about an earlier window takes the focus away.
    constexpr int calm_rounds = 5;
    int calm = 0;
    EXPECT_TRUE(wait_for([&] {
        calm = GetForegroundWindow() == hwnd ? calm + 1 : 0;
        if (calm == 0) SetForegroundWindow(hwnd);
        return calm > calm_rounds;
    })) << "The window does not come to the front.";
}

void ui_driver_c::place(wnd_c& child, const rect_t& rect) {
    child.set_rect(rect.moved(child.parent()->get_client_rect().origin()), false);
    child.show();
    settle();
}

void ui_driver_c::start(std::function<void()> call) {
    const HWND before = GetActiveWindow();
    pump_->run_until_idle(std::move(call));
    if (const HWND dialog = GetActiveWindow(); dialog && dialog != before) activate(dialog);
}

void ui_driver_c::settle() { pump_->run_until_idle(); }

bool ui_driver_c::wait_for(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        settle();
    }
    return true;
}

void ui_driver_c::move(spot_t spot) {
    os_set_cursor_pos(spot.point);
    if (modifiers_) restore_modifiers(modifiers_);
    settle();
}

void ui_driver_c::press(spot_t spot, mouse_button button) {
    move(spot);
    mouse_clock_lead_ms += GetDoubleClickTime() + 1;
    send_mouse(describe(button).down);
    settle();
}

void ui_driver_c::release(mouse_button button) {
    send_mouse(describe(button).up);
    settle();
}

void ui_driver_c::click(spot_t spot, mouse_button button) {
    press(spot, button);
    release(button);
}

void ui_driver_c::double_click(spot_t spot) {
    move(spot);
    mouse_clock_lead_ms += GetDoubleClickTime() + 1;
    // All four at one instant, however long this thread waits between them.
    const DWORD time = mouse_clock();
    for (const DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        send_mouse(flags, 0, time);
    }
    settle();
}

void ui_driver_c::glide(spot_t spot) {
    constexpr i32 steps = 4;
    const point_t from = os_get_cursor_pos(), way = spot.point - from;
    for (i32 step = 1; step <= steps; ++step) move(spot_t(from + point_t{way.x * step / steps, way.y * step / steps}));
}

void ui_driver_c::drag(spot_t from, spot_t to, mouse_button button) {
    press(from, button);
    glide(to);
    release(button);
}

void ui_driver_c::wheel(spot_t spot, int notches) {
    move(spot);
    for (int left = std::abs(notches); left > 0; --left) {
        send_mouse(MOUSEEVENTF_WHEEL, notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA);
        settle();
    }
}

void ui_driver_c::hold(u32 modifiers) {
    const u32 changed = std::exchange(modifiers_, modifiers) ^ modifiers;
    for (const auto& [bit, vk] : modifier_keys) {
        if (changed & bit) send_key(vk, has_any(modifiers, bit));
    }
    if (changed) settle();
}

void ui_driver_c::key(u32 vk, u32 modifiers) {
    const u32 held = modifiers_;
    hold(held | modifiers);
    send_key(vk, true);
    send_key(vk, false);
    settle();
    hold(held);
}

void ui_driver_c::type(std::string_view text) {
    for (const char character : text) {
        const SHORT keys = VkKeyScanA(character);
        ASSERT_NE(keys, -1) << "No key types '" << character << "'.";
        key(LOBYTE(keys), HIBYTE(keys) & 1 ? modifier::shift : 0);
    }
}

img_c ui_driver_c::capture(const wnd_c& window) { return capture(window.hwnd()); }

img_c ui_driver_c::capture(hwnd_t hwnd) {
    settle();
    const HWND root = GetAncestor(hwnd, GA_ROOT);
    const HDC dc = GetDCEx(root, nullptr, DCX_CACHE | DCX_WINDOW);
    img_c image = read_pixels(dc, screen_rect(hwnd).moved(-screen_rect(root).origin()));
    ReleaseDC(root, dc);
    return image;
}

img_c ui_driver_c::capture_screen(const rect_t& rect) {
    settle();
    const HDC dc = GetDC(nullptr);
    img_c image = read_pixels(dc, rect);
    ReleaseDC(nullptr, dc);
    return image;
}

rgb8_c ui_driver_c::pixel(const wnd_c& window, point_t client_point) {
    return pixel_at(capture(window), window.get_client_rect().origin() + client_point);
}

rgb8_c pixel_at(const img_c& image, point_t point) {
    if (image.bounds().contains(point)) return color_of(image, point.x, point.y);
    ADD_FAILURE() << "(" << point.x << ", " << point.y << ") lies outside the picture.";
    return {};
}

int count_pixels(const img_c& image, const rect_t& area, rgb8_c color) {
    int count = 0;
    const rect_t inside = intersect(area, image.bounds());
    for (i32 y = inside.y0; y < inside.y1; ++y) {
        for (i32 x = inside.x0; x < inside.x1; ++x) count += pixel_at(image, {x, y}) == color;
    }
    return count;
}

void save_screenshot(const img_c& image, std::string_view name) {
    path_c path(path_c::get_drive_dir(os_module_path()));
    CreateDirectoryW(path.append(L"screenshots").c_str(), nullptr);
    EXPECT_TRUE(image.save(path.append(widen(name)).append_text(L".png"), 100));
}

}  // namespace quillmark::qmkit::test
