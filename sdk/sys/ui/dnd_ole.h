#pragma once

#include <ole2.h>

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include "sys/ui/wnd.h"

// The OLE objects that carry a drag. Controls have no need of them.
namespace quillmark::qmkit::sys::ui::dnd {

/// In the private range, so it needs no registration.
inline constexpr CLIPFORMAT clipboard_format = 639;
inline constexpr FORMATETC payload_format{clipboard_format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

/// The head of a drag's memory block. The data follows, and then a zero.
#pragma pack(push, 1)
struct payload_t {
    // Laid out as the shell's DROPFILES.
    u32 header_size = 20;
    i32 x = 0, y = 0;
    u32 non_client = 0, wide = 0;

    const wnd_c* source = nullptr;  ///< An address in the process that drags.
    u32 format = 0;
    u64 size = 0;
};
#pragma pack(pop)
static_assert(sizeof(payload_t) == 40);

struct unreferencer_t {
    void operator()(IUnknown* object) const { object->Release(); }
};

/// One reference to a COM object.
template <class T>
using com_ptr = std::unique_ptr<T, unreferencer_t>;

template <class T, class... Args>
com_ptr<T> make_com(Args&&... args) {
    return com_ptr<T>(new T(std::forward<Args>(args)...));
}

// A COM interface has no virtual destructor: its objects delete themselves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/// IUnknown for an object with one interface. It starts with the reference that `make_com` returns.
template <class Interface>
class xunknown_c : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        if (!out) return E_POINTER;
        *out = id == __uuidof(IUnknown) || id == __uuidof(Interface) ? static_cast<Interface*>(this) : nullptr;
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }

    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~xunknown_c() = default;

private:
    std::atomic<ULONG> references_ = 1;
};

#pragma GCC diagnostic pop

class enum_format_c final : public xunknown_c<IEnumFORMATETC> {
public:
    explicit enum_format_c(std::vector<FORMATETC> formats, size_t position = 0)
        : formats_(std::move(formats)), position_(position) {}

    HRESULT STDMETHODCALLTYPE Next(ULONG count, FORMATETC* out, ULONG* fetched) override;
    HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
    HRESULT STDMETHODCALLTYPE Reset() override;
    HRESULT STDMETHODCALLTYPE Clone(IEnumFORMATETC** out) override;

private:
    std::vector<FORMATETC> formats_;
    size_t position_;
};

/// Hands out copies of a payload.
class data_object_c final : public xunknown_c<IDataObject> {
public:
    data_object_c(const wnd_c* source, u32 format, std::span<const u8> data);

    void add_format(const FORMATETC& format) { formats_.push_back(format); }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;

    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    std::vector<u8> block_;
    std::vector<FORMATETC> formats_;
};

/// Drops when the button that is down at its construction goes up. Escape and the other button cancel.
class drop_source_c final : public xunknown_c<IDropSource> {
public:
    drop_source_c();

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

private:
    DWORD drag_button_ = 0, cancel_button_ = 0;
};

/// Delivers to a window the drags that `wnd_c::do_drag_drop` has started, and no others.
class drop_target_c final : public xunknown_c<IDropTarget> {
public:
    explicit drop_target_c(wnd_c& window) : window_(&window) {}

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* object, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* object, DWORD keys, POINTL point, DWORD* effect) override;

private:
    static bool has_format(IDataObject* object);

    weak<wnd_c> window_;
    bool acceptable_ = false;  ///< Whether the drag that last entered offers `clipboard_format`.
};

}  // namespace quillmark::qmkit::sys::ui::dnd
