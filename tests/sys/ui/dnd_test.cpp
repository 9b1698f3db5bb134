#include "sys/ui/dnd.h"

#include "sys/ui/dnd_ole.h"
#include "tests/sys/ui/probe.h"

namespace quillmark::qmkit::sys::ui::dnd {
namespace {

using namespace test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

struct drop_t {
    point_t point;
    const wnd_c* source;
    u32 format;
    std::vector<u8> data;

    friend bool operator==(const drop_t&, const drop_t&) = default;
};

class target_c : public control_c {
public:
    explicit target_c(std::vector<drop_t>& drops) : drops_(drops) {}

    void on_drop(point_t point, wnd_c& source, u32 format, std::span<const u8> data) override {
        std::vector<drop_t>& drops = drops_;
        if (const auto reaction = before_reading) reaction();
        drops.push_back({point, &source, format, {data.begin(), data.end()}});
    }

    std::function<void()> before_reading;

private:
    std::vector<drop_t>& drops_;
};

class DragAndDrop : public testing::Test {
protected:
    DragAndDrop() {
        driver.open(window, {300, 100});
        source = &add_probe(driver, window, {0, 0, 100, 100});
        source->reactions["drag_begin"] = [this] {
            dragging = true;
            source->do_drag_drop(format, data);
            dragging = false;
        };
        target = &window.make_child<target_c>(drops);
        EXPECT_TRUE(target->create(window, {}, 0, frame::child | frame::sunken, {}));
        driver.place(*target, {150, 0, 300, 100});
        target->enable_drop_target(true);
    }

    void drag_to(point_t point, mouse_button button = mouse_button::left) {
        driver.press(*source, button);
        driver.glide({*target, point});
    }

    void let_go(mouse_button button = mouse_button::left) {
        driver.release(button);
        EXPECT_TRUE(driver.wait_for([&] { return !dragging; })) << "waited for the drag to end";
    }

    ui_driver_c driver;
    wnd_c window;
    probe_c* source;
    target_c* target;
    u32 format = fmt_color;
    std::vector<u8> data{1, 2, 0, 4, 5};
    std::vector<drop_t> drops;
    bool dragging = false;
};

TEST_F(DragAndDrop, TheNearestRegisteredWindowGetsTheDataAndTheSourceItsRelease) {
    add_probe(driver, *target, {60, 0, 140, 90});
    target->enable_drop_target(true);
    drag_to({20, 30});
    EXPECT_TRUE(dragging);
    let_go();
    EXPECT_EQ(source->take_calls().back(), "left_up");
    EXPECT_EQ(source->last_point, point_t{});
    EXPECT_FALSE(source->button_held());

    data.clear();
    drag_to({100, 40}, mouse_button::right);
    let_go(mouse_button::right);
    EXPECT_THAT(drops, ElementsAre(drop_t{{20, 30}, source, fmt_color, {1, 2, 0, 4, 5}},
                                   drop_t{{100, 40}, source, fmt_color, {}}));
}

TEST_F(DragAndDrop, NothingArrivesWhenCancelledRevokedOrWithoutAFormat) {
    drag_to({20, 30});
    driver.key(VK_ESCAPE);
    EXPECT_TRUE(driver.wait_for([&] { return !dragging; })) << "waited for the cancelled drag to end";
    EXPECT_THAT(source->take_calls(), Contains("left_up"));
    let_go();

    drag_to({20, 30});
    driver.click({*target, {20, 30}}, mouse_button::right);
    EXPECT_TRUE(driver.wait_for([&] { return !dragging; })) << "waited for the drag to end on the other button";
    let_go();

    format = 0;
    drag_to({20, 30});
    EXPECT_TRUE(source->button_held());
    let_go();

    format = fmt_plug;
    target->enable_drop_target(false);
    drag_to({20, 30});
    let_go();
    EXPECT_THAT(drops, IsEmpty());
}

TEST_F(DragAndDrop, ADropMayReleaseBothWindows) {
    target->before_reading = [&] { window.destroy_children(); };
    drag_to({20, 30});
    let_go();
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].data, data);
}

TEST_F(DragAndDrop, ASourceThatGoesInMidDragDeliversNothing) {
    drag_to({20, 30});
    source->destroy_self();
    let_go();
    EXPECT_THAT(drops, IsEmpty());
}

TEST_F(DragAndDrop, APayloadOfAnotherProcessIsIgnoredThoughReportedAsCopied) {
    const auto receiver = make_com<drop_target_c>(*target);
    const auto forged = make_com<data_object_c>(source, fmt_plug, data);
    const auto effect_of = [&](auto step, IDataObject* object, DWORD keys, DWORD allowed) {
        EXPECT_EQ((receiver.get()->*step)(object, keys, {}, &allowed), S_OK);
        return allowed;
    };
    constexpr DWORD copy = DROPEFFECT_COPY, move = DROPEFFECT_MOVE;
    EXPECT_EQ(effect_of(&IDropTarget::DragEnter, nullptr, 0, copy), DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(effect_of(&IDropTarget::DragEnter, forged.get(), 0, copy | move), copy);
    EXPECT_EQ(effect_of(&IDropTarget::DragEnter, forged.get(), MK_SHIFT, copy | move), move);
    EXPECT_EQ(effect_of(&IDropTarget::DragEnter, forged.get(), MK_SHIFT, copy), copy);
    EXPECT_EQ(effect_of(&IDropTarget::Drop, forged.get(), MK_SHIFT, copy | move), copy);
    EXPECT_THAT(drops, IsEmpty());
}

TEST(DataObject, HandsOutTheBlockAsGlobalMemoryOnly) {
    const auto* const source = reinterpret_cast<const wnd_c*>(0x0102030405060708);
    const auto object = make_com<data_object_c>(source, fmt_new_node, pack(u16{0xBBAA}));
    FORMATETC format{639, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL | TYMED_FILE};
    STGMEDIUM medium{};
    EXPECT_EQ(object->GetData(&format, &medium), E_NOTIMPL);
    format.tymed = TYMED_HGLOBAL;
    ASSERT_EQ(object->GetData(&format, &medium), S_OK);

    const auto* const block = static_cast<const u8*>(GlobalLock(medium.hGlobal));
    std::vector<u8> expected{20};
    expected.resize(20);
    expected.insert(expected.end(),
                    {8, 7, 6, 5, 4, 3, 2, 1, 0x41, 0x01, 0x98, 0x04, 2, 0, 0, 0, 0, 0, 0, 0, 0xAA, 0xBB, 0});
    EXPECT_EQ(std::vector(block, block + GlobalSize(medium.hGlobal)), expected);
    GlobalUnlock(medium.hGlobal);
    ReleaseStgMedium(&medium);

    format.cfFormat = CF_TEXT;
    EXPECT_EQ(object->QueryGetData(&format), E_NOTIMPL);
    void* other = &format;
    EXPECT_EQ(object->QueryInterface(IID_IDropSource, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
}

TEST(DataObject, EnumeratesItsOneFormat) {
    const auto object = make_com<data_object_c>(nullptr, fmt_color, std::span<const u8>());
    object->add_format(payload_format);
    IEnumFORMATETC* made = nullptr;
    EXPECT_EQ(object->EnumFormatEtc(DATADIR_SET, &made), E_NOTIMPL);
    ASSERT_EQ(object->EnumFormatEtc(DATADIR_GET, &made), S_OK);
    const com_ptr<IEnumFORMATETC> formats(made);

    FORMATETC found[2]{};
    ULONG count = 0;
    EXPECT_EQ(formats->Next(2, found, nullptr), S_FALSE);
    EXPECT_EQ(formats->Skip(2), S_FALSE);
    EXPECT_EQ(formats->Next(2, found, &count), S_FALSE);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(found[0].cfFormat, 639);

    ASSERT_EQ(formats->Clone(&made), S_OK);
    const com_ptr<IEnumFORMATETC> at_end(made);
    formats->Reset();
    EXPECT_EQ(at_end->Next(1, found, nullptr), S_FALSE);
    EXPECT_EQ(formats->Skip(1), S_OK);
    EXPECT_EQ(formats->Skip(1), S_FALSE);
}

}  // namespace
}  // namespace quillmark::qmkit::sys::ui::dnd
