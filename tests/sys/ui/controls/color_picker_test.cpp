#include "sys/ui/controls/color_picker.h"

#include "sys/ui/controls/browser.h"
#include "sys/ui/controls/bucket.h"
#include "sys/ui/controls/combobox.h"
#include "sys/ui/controls/textbox.h"
#include "sys/ui/dnd.h"
#include "tests/support/temp_dir.h"
#include "tests/sys/ui/controls/editor_fixture.h"

namespace quillmark::qmkit::sys::ui::control {
namespace {

using namespace test;
using k = kinds_c;

MATCHER_P3(IsNear, x, y, z, "") {
    *result_listener << format("which is %f, %f, %f", arg.x, arg.y, arg.z).c_str();
    return length(arg - vec3_t{float(x), float(y), float(z)}) < 1e-4f;
}

TEST(ColorPickerHue, MeasuresTheShareOfTwoPrimariesAndGoesBothWays) {
    const std::pair<vec3_t, vec3_t> cases[] = {
        {{1, 0, 0}, {0, 1, 1}},
        {{1, 0.5f, 0}, {1 / 9.0f, 1, 1}},
        {{0, 1, 0}, {1 / 3.0f, 1, 1}},
        {{0.4f, 0.8f, 0.8f}, {0.5f, 0.5f, 0.8f}},
        {{1, 0, 0.5f}, {8 / 9.0f, 1, 1}},
        {{0.5f, 0, 1}, {7 / 9.0f, 1, 1}},
        {{0.3f, 0.3f, 0.3f}, {0, 0, 0.3f}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& [rgb, hsv] : cases) {
        EXPECT_THAT(color_picker_c::rgb_to_hsv(rgb), IsNear(hsv.x, hsv.y, hsv.z));
        EXPECT_THAT(color_picker_c::hsv_to_rgb(hsv), IsNear(rgb.x, rgb.y, rgb.z));
    }
    EXPECT_THAT(color_picker_c::rgb_to_hsv({2, -1, 0}), IsNear(0, 1, 1));
}

class Bucket : public editor_fixture_c {
protected:
    Bucket() : editor_fixture_c(L"Ker3") { open(every_input(node)); }
};

TEST_F(Bucket, PaintsItsColourRoundedClampedAndFaded) {
    auto& bucket = get<bucket_c>(k::tint);
    bucket.set_color({1.2f, 0.5f, -0.1f});
    EXPECT_EQ(driver.pixel(bucket, {20, 8}), (rgb8_c{255, 128, 0}));
    get<bucket_c>(k::glow).enable(false);
    EXPECT_EQ(driver.pixel(get<bucket_c>(k::glow), {20, 8}), (rgb8_c{239, 239, 239}));
}

TEST_F(Bucket, ADragCopiesTheColourAndOpensNoPicker) {
    driver.drag(get<bucket_c>(k::tint), get<bucket_c>(k::glow));
    ASSERT_TRUE(driver.wait_for([&] { return node.get_int(k::glow) == 0x0080FF; }))
        << "waited for the colour to reach the node";
    EXPECT_EQ(get<bucket_c>(k::glow).color(), node.get_vec3(k::tint));
    EXPECT_THAT(listener.take(), ElementsAre(recorder_c::changed(k::glow)));
    EXPECT_FALSE(get<bucket_c>(k::tint).picker());
}

TEST_F(Bucket, TakesAColourFileFromABrowserOnlyIfItCanBeRead) {
    struct folder_c : browser_c {
        path_c get_item_path(u64 index) const override { return path_c(dir / format(L"%u.xml", index)); }
        temp_dir_c dir;
    } folder;
    folder.dir.write(L"1.xml", "<color>0.25,0.5,1</color>");
    wnd_c& list = folder.make_child<control_c>();
    const auto drop = [&](wnd_c& source, u64 item) {
        get<bucket_c>(k::glow).on_drop({}, source, dnd::fmt_browser_item, dnd::pack(item));
        return node.get_vec3(k::glow);
    };
    EXPECT_THAT(drop(list, 0), IsNear(1, 1, 1));
    EXPECT_THAT(drop(window, 1), IsNear(1, 1, 1));
    EXPECT_THAT(drop(list, 1), IsNear(0.25, 0.5, 1));
}

class ColorPicker : public editor_fixture_c {
protected:
    ColorPicker() {
        open(every_input(node), {}, {600, 520});
        pop_up();
    }
    ~ColorPicker() override {
        if (picker) notation().set_selection(1);  // The next picker would start with it.
    }

    void pop_up() {
        driver.click(get<bucket_c>(k::tint));
        picker = get<bucket_c>(k::tint).picker();
        ASSERT_TRUE(picker);
    }

    spot_t at(i32 x, i32 y) const { return {*picker, {x, y}}; }
    spot_t outside() const { return {window, {590, 510}}; }
    vec3_t tint() const { return node.get_vec3(k::tint); }
    bool closes() {
        return driver.wait_for([&] { return !picker; });
    }

    /// Whether the picker is still there after it has had a look at the pointer.
    bool stays() {
        if (picker) picker->on_timer(0);
        driver.settle();
        return static_cast<bool>(picker);
    }

    editbox_c& channel(size_t index) const { return part<editbox_c>(0, 3 * index + 1); }
    combobox_c& notation() const { return part<combobox_c>(1, 1); }
    std::wstring numbers() const {
        return format(L"%s %s %s", channel(0).text(), channel(1).text(), channel(2).text()).c_str();
    }

    template <class Control>
    Control& part(size_t editor_index, size_t index) const {
        return *object_cast<Control>(&picker->child_at(editor_index).child_at(0).child_at(index));
    }

    weak<wnd_c> picker;
};

TEST_F(ColorPicker, TheAttributeFollowsASliderAndTheColourIsRememberedOnLeaving) {
    EXPECT_EQ(numbers(), L"255 128 0");
    save_screenshot(driver.capture(*picker), "color_picker");
    const rgb8_c newest = driver.pixel(*picker, {92, 66}), second = driver.pixel(*picker, {109, 66});

    // Each run of this test needs a colour that is new to the process.
    static i32 x = 150;
    x += 2;
    const float blue = static_cast<float>(x - 84) / 203;
    driver.drag(at(90, 145), at(x, 145));
    EXPECT_THAT(tint(), IsNear(1, 128 / 255.0, blue));
    EXPECT_EQ(get<bucket_c>(k::tint).color(), tint());
    EXPECT_THAT(listener.take(), testing::Each(recorder_c::changed(k::tint)));

    for (int visit = 0; visit < 2; ++visit) {  // The same colour is not remembered twice.
        driver.move(outside());
        ASSERT_TRUE(closes());
        driver.activate(window.hwnd());
        pop_up();
        EXPECT_EQ(driver.pixel(*picker, {92, 66}), to_rgb8(tint()));
        EXPECT_EQ(driver.pixel(*picker, {109, 66}), newest);
        EXPECT_EQ(driver.pixel(*picker, {126, 66}), second);
    }
    driver.click(at(113, 38));
    EXPECT_EQ(numbers(), L"230 230 230");
    driver.click(at(92, 66));
    EXPECT_THAT(tint(), IsNear(1, 128 / 255.0, blue));
}

TEST_F(ColorPicker, ADragMayLeaveAndComeBack) {
    driver.press(at(100, 120));
    driver.glide(outside());
    EXPECT_TRUE(stays());
    EXPECT_THAT(tint(), IsNear(1, 1, 0));
    driver.glide(at(20, 40));
    driver.release();
    EXPECT_TRUE(stays());
    EXPECT_THAT(tint(), IsNear(1, 0, 0));

    driver.drag(at(100, 120), outside());
    EXPECT_TRUE(closes());
}

TEST_F(ColorPicker, TheRingSetsTheHueWhichAGreyFromTheSquareKeeps) {
    driver.click(at(310, 73));
    EXPECT_THAT(tint(), IsNear(0, 1, 1));
    driver.drag(at(360, 70), at(300, 73));
    EXPECT_THAT(tint(), IsNear(0.5, 0.5, 0.5));
    driver.drag(at(321, 73), at(410, 120));  // From the gap.
    EXPECT_THAT(tint(), IsNear(0.5, 0.5, 0.5));
    driver.drag(at(360, 70), at(425, 5));
    EXPECT_THAT(tint(), IsNear(0, 1, 1));
}

TEST_F(ColorPicker, NumbersAreTypedInTheChosenNotationWhichIsRemembered) {
    // Wine hands a popup to the window manager when it first owns another, and that first list loses the focus.
    driver.click(notation());
    driver.activate(picker->hwnd());
    ASSERT_TRUE(driver.wait_for([&] { return driver.click(notation()), notation().popup(); }))
        << "waited for the notation list to open";
    ASSERT_TRUE(stays() && notation().popup());
    driver.click({*notation().popup(), {20, 45}});
    ASSERT_TRUE(stays());
    EXPECT_EQ(numbers(), L"0.111 1.000 1.000");

    driver.click(channel(2));
    ASSERT_TRUE(stays());
    driver.type("0.5");
    driver.move(outside());  // Straight out of an edit box, and without Enter.
    ASSERT_TRUE(closes());
    EXPECT_THAT(tint(), IsNear(0.5, 64 / 255.0, 0));

    driver.activate(window.hwnd());
    pop_up();
    EXPECT_EQ(numbers(), L"0.111 1.000 0.500");
}

TEST_F(ColorPicker, GoesWithItsBucketWhenTheListenerRebuildsTheEditor) {
    listener.react = [this] { editor->set_node(node, &listener); };
    driver.click(channel(0));
    driver.type("51");
    driver.key(VK_RETURN);
    EXPECT_FALSE(picker);
    EXPECT_THAT(tint(), IsNear(0.2, 128 / 255.0, 0));
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::control
