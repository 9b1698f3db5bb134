// Drag and drop between windows, through OLE.

#include "sys/ui/dnd.h"

#include "sys/ui/dnd_ole.h"
#include "sys/ui/os.h"
#include "sys/ui/pimpl_wnd.h"

namespace quillmark::qmkit::sys::ui {
namespace dnd {
namespace {

constexpr size_t payload_overhead = sizeof(payload_t) + 1;

/// The source of the drag under way. A payload's own word for it is only ever compared with this.
weak<wnd_c> dragging_window;

HRESULT make_enumerator(const std::vector<FORMATETC>& formats, size_t position, IEnumFORMATETC*& out) try {
    out = nullptr;
    out = make_com<enum_format_c>(formats, position).release();
    return S_OK;
} catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
}

void deliver(std::span<const u8> block, wnd_c& target, point_t screen_point) {
    if (block.size() < payload_overhead || !dragging_window) return;
    const payload_t head = *unpack<payload_t>(block.first(sizeof(payload_t)));
    if (head.source != dragging_window.get()) return;
    const size_t size = std::min(u64{head.size}, u64{block.size() - payload_overhead});
    target.deliver_drop(screen_point, *dragging_window, head.format, block.subspan(sizeof head, size));
}

/// Keeps a native window registered for drops.
class registration_c final : public xclass_c<base_c, 0> {
public:
    explicit registration_c(hwnd_t hwnd) : hwnd_(hwnd) {}
    ~registration_c() override { RevokeDragDrop(hwnd_); }

private:
    hwnd_t hwnd_;
};

}  // namespace

HRESULT enum_format_c::Next(ULONG count, FORMATETC* out, ULONG* fetched) {
    if (fetched) *fetched = 0;
    if (count == 0 || !out || (!fetched && count != 1)) return S_FALSE;
    const size_t taken = std::min(size_t{count}, formats_.size() - position_);
    std::ranges::copy(std::span(formats_).subspan(position_, taken), out);
    position_ += taken;
    if (fetched) *fetched = static_cast<ULONG>(taken);
    return taken == count ? S_OK : S_FALSE;
}

HRESULT enum_format_c::Skip(ULONG count) {
    if (count > formats_.size() - position_) return S_FALSE;
    position_ += count;
    return S_OK;
}

HRESULT enum_format_c::Reset() {
    position_ = 0;
    return S_OK;
}

HRESULT enum_format_c::Clone(IEnumFORMATETC** out) {
    return out ? make_enumerator(formats_, position_, *out) : E_POINTER;
}

data_object_c::data_object_c(const wnd_c* source, u32 format, std::span<const u8> data)
    : block_(payload_overhead + data.size()) {
    const payload_t head{.source = source, .format = format, .size = data.size()};
    std::ranges::copy(data, std::ranges::copy(pack(head), block_.begin()).out);
}

HRESULT data_object_c::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (QueryGetData(format) != S_OK || format->tymed != TYMED_HGLOBAL) return E_NOTIMPL;
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, block_.size());
    if (!copy) return E_OUTOFMEMORY;
    std::ranges::copy(block_, static_cast<u8*>(GlobalLock(copy)));
    GlobalUnlock(copy);
    *medium = {.tymed = TYMED_HGLOBAL, .hGlobal = copy};
    return S_OK;
}

HRESULT data_object_c::QueryGetData(FORMATETC* format) {
    return format && format->cfFormat == clipboard_format ? S_OK : E_NOTIMPL;
}

HRESULT data_object_c::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return direction == DATADIR_GET ? make_enumerator(formats_, 0, *out) : E_NOTIMPL;
}

drop_source_c::drop_source_c() {
    if (GetKeyState(VK_LBUTTON) < 0) {
        drag_button_ = MK_LBUTTON;
        cancel_button_ = MK_RBUTTON;
    } else if (GetKeyState(VK_RBUTTON) < 0) {
        drag_button_ = MK_RBUTTON;
        cancel_button_ = MK_LBUTTON;
    }
}

HRESULT drop_source_c::QueryContinueDrag(BOOL escape, DWORD keys) {
    if (escape || has_any(keys, cancel_button_)) return DRAGDROP_S_CANCEL;
    return has_any(keys, drag_button_) ? S_OK : DRAGDROP_S_DROP;
}

bool drop_target_c::has_format(IDataObject* object) {
    FORMATETC format = payload_format;
    return object && object->QueryGetData(&format) == S_OK;
}

HRESULT drop_target_c::DragEnter(IDataObject* object, DWORD keys, POINTL point, DWORD* effect) {
    acceptable_ = has_format(object);
    return DragOver(keys, point, effect);
}

HRESULT drop_target_c::DragOver(DWORD keys, POINTL, DWORD* effect) {
    const bool moves = has_any(keys, MK_SHIFT) && has_any(*effect, DROPEFFECT_MOVE);
    *effect = !acceptable_ ? DROPEFFECT_NONE : moves ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    return S_OK;
}

HRESULT drop_target_c::Drop(IDataObject* object, DWORD, POINTL point, DWORD* effect) {
    *effect = DROPEFFECT_COPY;
    FORMATETC format = payload_format;
    STGMEDIUM medium{};
    if (!has_format(object) || object->GetData(&format, &medium) != S_OK) return S_OK;

    // The window's handler may revoke, and so release, this object.
    if (const void* const block = medium.tymed == TYMED_HGLOBAL ? GlobalLock(medium.hGlobal) : nullptr) {
        if (window_) deliver({static_cast<const u8*>(block), GlobalSize(medium.hGlobal)}, *window_, {point.x, point.y});
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return S_OK;
}

}  // namespace dnd

void wnd_c::do_drag_drop(u32 format, std::span<const u8> data) {
    if (format == 0) return;
    const weak<wnd_c> self = this;
    const auto object = dnd::make_com<dnd::data_object_c>(this, format, data);
    object->add_format(dnd::payload_format);
    const auto source = dnd::make_com<dnd::drop_source_c>();

    const weak<wnd_c> outer_drag = std::exchange(dnd::dragging_window, self);
    DWORD effect = DROPEFFECT_NONE;
    DoDragDrop(object.get(), source.get(), DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    dnd::dragging_window = outer_drag;

    // OLE has swallowed the release of the button. Where it would not start, the press still holds the capture.
    if (self && button_held()) os_release_capture();
    if (self) on_left_up({});
}

void wnd_c::enable_drop_target(bool enabled) {
    owned<base_c>& registration = pimpl_->drop_target;
    if (!enabled) return registration.reset();
    if (registration || !hwnd()) return;
    // OLE keeps a reference of its own until the window is revoked.
    if (SUCCEEDED(RegisterDragDrop(hwnd(), dnd::make_com<dnd::drop_target_c>(*this).get()))) {
        registration = make_owned<dnd::registration_c>(hwnd());
    }
}

}  // namespace quillmark::qmkit::sys::ui
