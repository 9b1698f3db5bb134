#pragma once

#include "sys/io/marshal.h"

namespace quillmark::qmkit::sys {

class img_c;

/// An object that can be stored. A class overrides the forms that it has; the others fail.
class marshallable_c : public xclass_c<base_c, cid::marshallable> {
public:
    using ctx_t = marshal_c::ctx_t;

    [[nodiscard]] virtual bool marshal(trace_c& progress, ctx_t& ctx);
    [[nodiscard]] virtual bool unmarshal(trace_c& progress, ctx_t& ctx);
    [[nodiscard]] virtual bool marshal_xml(trace_c& progress, ctx_t& ctx);
    [[nodiscard]] virtual bool unmarshal_xml(trace_c& progress, ctx_t& ctx, const xml::xatom_c<wchar_t>& element);

    /// The version of the data that the object writes.
    virtual u32 version() const { return format_version; }
    virtual const char* extension() const { return ".marshal"; }
    virtual const char* description() const { return "Generic marshalled file"; }
    /// A picture of the object, or null.
    virtual const img_c* thumbnail() const { return nullptr; }

    /// Reads the binary form from an object file whose type is extension(). `progress` may be null;
    /// the last arguments go into the context. Nothing is thrown, not even for lack of memory.
    [[nodiscard]] bool load_file(trace_c* progress, std::wstring_view path, bool embed_resources = false,
                                 const wchar_t* dressing_path = nullptr);
    /// Writes such a file. See also save_file_with_thumbnail in "sys/img/image_records.h".
    [[nodiscard]] bool save_file(trace_c* progress, std::wstring_view path, bool embed_resources = false,
                                 const wchar_t* dressing_path = nullptr, const thumbnail_t* picture = nullptr);
};

}  // namespace quillmark::qmkit::sys
