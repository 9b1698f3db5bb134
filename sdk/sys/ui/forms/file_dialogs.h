#pragma once

#include <string_view>

#include "sys/base.h"
#include "sys/io/path.h"
#include "sys/ui/native.h"

namespace quillmark::qmkit::sys::ui::modal {

/// The system's Open and Save dialogs. Each kind of file has its own last folder and recent files in the registry.
///
///     explorer::xml_c dialog;
///     if (dialog.run_open(owner)) load(dialog.result);
class explorer_c : public xclass_c<base_c, 0> {
public:
    /// The recent files are packed toward the last slot, which holds the newest.
    static constexpr u32 recent_slots = 32;

    /// `app_key` has the form "Software\maker\product"; anything else stands for the SDK's own key.
    explorer_c(const char* app_key, u32 kind_id);

    /// Both return whether a file was chosen.
    [[nodiscard]] bool run_open(hwnd_t owner) { return run(owner, false); }
    [[nodiscard]] bool run_save(hwnd_t owner) { return run(owner, true); }

    /// Makes `path` the result, its folder the next to open, and the file the most recent.
    void store_result(std::wstring_view path);
    bool write_recent(u32 slot, std::wstring_view path) const;

    /// Pairs of a description and its patterns, each ended by a NUL, and then one more NUL.
    virtual const wchar_t* get_filter() const;
    /// What is added to a typed name that has no extension.
    virtual const wchar_t* get_default_ext() const { return L"txt"; }

    /// The kind's registry key, under the current user.
    const wstring_c& key() const { return key_; }

    path_c result;

private:
    bool run(hwnd_t owner, bool save);

    wstring_c key_;
};

namespace explorer {

class ies_c : public explorer_c {
public:
    ies_c();
    const wchar_t* get_filter() const override;
    const wchar_t* get_default_ext() const override { return L"ies"; }
};

class ior_c : public explorer_c {
public:
    ior_c();
    const wchar_t* get_filter() const override;
    const wchar_t* get_default_ext() const override { return L"ior"; }
};

class xml_c : public explorer_c {
public:
    xml_c();
    const wchar_t* get_filter() const override;
    const wchar_t* get_default_ext() const override { return L"xml"; }
};

class img_c : public explorer_c {
public:
    img_c();
    const wchar_t* get_filter() const override;
    const wchar_t* get_default_ext() const override { return L"jpg"; }
};

class gbf_c : public explorer_c {
public:
    gbf_c();
    const wchar_t* get_filter() const override;
    const wchar_t* get_default_ext() const override { return L"exr"; }
};

}  // namespace explorer
}  // namespace quillmark::qmkit::sys::ui::modal
