#pragma once

// OpenEXR's own streams take 8-bit paths; these open any file that the SDK can.

#include <IexBaseExc.h>
#include <ImfIO.h>

#include <algorithm>

#include "sys/img/codecs/output_file.h"
#include "sys/io/file.h"

namespace quillmark::qmkit::sys::img {

class exr_input_c final : public Imf::IStream {
public:
    explicit exr_input_c(std::wstring_view path)
        : IStream("image"), file_(file_open(path, L"rb")), size_(static_cast<u64>(std::max<i64>(file_.size(), 0))) {}

    bool read(char* out, int count) override {
        if (count < 0 || !file_.read({reinterpret_cast<u8*>(out), static_cast<size_t>(count)}))
            throw Iex::InputExc("unexpected end of file");
        return true;
    }
    u64 tellg() override { return static_cast<u64>(file_.tell()); }
    void seekg(u64 position) override {
        if (position > size_ || !file_.seek(static_cast<i64>(position))) throw Iex::InputExc("offset outside the file");
    }

    u64 size() const { return size_; }

private:
    file_handle_c file_;
    u64 size_;
};

/// The library swallows errors while it finishes a file; `close` still knows of them.
class exr_output_c final : public Imf::OStream {
public:
    explicit exr_output_c(std::wstring_view path) : OStream("image"), file_(path) {}

    void write(const char* data, int count) override {
        if (!file_.write(data, static_cast<size_t>(count))) throw Iex::IoExc("write failed");
    }
    u64 tellp() override { return file_.position(); }
    void seekp(u64 position) override { file_.seek(position); }

    [[nodiscard]] bool close() { return file_.close(); }

private:
    output_file_c file_;
};

/// Whether the file holds a flat image, and enough bytes for all that its headers announce. The library
/// allocates by the headers alone, so it must see no other file. Rewinds the stream; may throw.
bool is_credible_exr(exr_input_c& in);

}  // namespace quillmark::qmkit::sys::img
