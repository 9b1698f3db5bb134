#pragma once

#include "sys/io/stream.h"
#include "sys/io/thumbnail.h"
#include "sys/io/vfile.h"
#include "sys/text/format.h"

namespace quillmark::qmkit::sys {

namespace xml {
template <class C>
class xatom_c;
struct writer_t;
}  // namespace xml

/// The version of all data that this SDK writes.
inline constexpr u32 format_version = 0x3053;

/// The space that binary forms keep for later use: write_fill(reserved_size, 0), skip(reserved_size).
inline constexpr size_t reserved_size = 64;

/// The picture at the head of an object file. Older files store it at another size than it is to be shown.
struct file_thumbnail_t {
    /// Both zero when the file has none.
    u32 shown_width = 0;
    u32 shown_height = 0;
    thumbnail_t picture;
};

/// The serialiser: owns a chain of streams and adds the records that all stored forms share. With
/// nothing open every read and write fails. The records that hold images are in "sys/img/image_records.h".
class marshal_c final : public typed_io_c {
public:
    enum class mode_t : u32 {
        closed,
        read_keyed,  ///< an object file: plain header, keyed body
        write_keyed,
        read_file,  ///< a file as it is
        write_file,
        read_memory,
        write_memory,
    };

    /// What an object is given to write or read itself with.
    struct ctx_t {
        marshal_c* stream = nullptr;
        /// When reading, the version of the stored data.
        u32 version = format_version;
        /// The spaces before each line of an XML form.
        size_t indent = 0;
        /// Whether the files that nodes refer to travel with them.
        bool embed_resources = false;
        /// Set by a writer for the objects it calls.
        progress_t* progress = nullptr;
        /// Counts the nodes written or read in binary form.
        u64 node_number = 0;
        /// A side file whose values override those stored; null for none.
        const wchar_t* dressing_path = nullptr;
        /// The file being written or read; null in memory.
        const wchar_t* document_path = nullptr;
        /// How an XML document writes itself; null for a whole, ordinary file.
        const xml::writer_t* xml_writer = nullptr;
    };

    marshal_c() = default;
    ~marshal_c();
    marshal_c(const marshal_c&) = delete;
    marshal_c& operator=(const marshal_c&) = delete;

    /// Each open first closes what is open, and refuses a mode that is not its own.
    [[nodiscard]] bool open_read(mode_t mode, vfile_c* file);
    [[nodiscard]] bool open_write(mode_t mode, vfile_c* file);
    /// Opens `file`, which must outlive the serialiser, for reading from its start.
    void open_read(vfile_c& file);
    /// What is written reaches `file` on closing.
    void open_write(vfile_c& file);

    /// In keyed mode also checks the header, stores the data's `version` and stops at the object's
    /// data. The file must be of the `type` given (an extension such as ".qsc"), unless that is null.
    [[nodiscard]] bool open_read_file(trace_c* progress, mode_t mode, std::wstring_view path, u32& version,
                                      const char* type = nullptr, file_thumbnail_t* thumbnail = nullptr);
    /// In keyed mode also writes the header and the thumbnail. Missing folders are made.
    [[nodiscard]] bool open_write_file(mode_t mode, std::wstring_view path, u32 version = format_version,
                                       std::string_view type = {}, const thumbnail_t* thumbnail = nullptr);

    /// A file is complete only when this has answered true. True when nothing is open.
    bool close();
    mode_t mode() const { return mode_; }

    [[nodiscard]] bool write(std::span<const u8> bytes) override;
    [[nodiscard]] bool read(std::span<u8> bytes) override;
    u64 remaining() const override;

    /// The embedded-file record: size, CRC-32, name, data.
    [[nodiscard]] bool write_vfile(const vfile_c& file);
    /// On a wrong CRC the answer is false, though `file` holds what was read.
    [[nodiscard]] bool read_vfile(vfile_c& file);
    /// The record of older data: size, 8-bit name, data.
    [[nodiscard]] bool read_vfile_legacy(vfile_c& file);

    /// Text as it is, without count or terminator.
    [[nodiscard]] bool write_text(std::string_view text) { return write(bytes_of(text)); }
    template <class... A>
    [[nodiscard]] bool printf(std::string_view text, const A&... args) {
        return write_text(format(text, args...));
    }
    [[nodiscard]] bool write_repeat(size_t count, char c) { return write_fill(count, static_cast<u8>(c)); }
    /// The braced form of an id, such as {0F22-ED01}.
    [[nodiscard]] bool write_hash(u32 id, bool quoted);

    /// An XML element that holds a file's name and data as Base64, with a CRC-32 as its "hash".
    [[nodiscard]] bool write_vfile_blob(size_t indent, std::string_view element, const vfile_c& file);
    /// Refuses a null element, a damaged blob and an empty file, and then leaves `file` alone.
    [[nodiscard]] static bool read_vfile_blob(const xml::xatom_c<wchar_t>* element, vfile_c& file);

private:
    void discard();
    bool open(mode_t mode, owned<stream_c> chain);
    bool read_vfile_data(std::wstring_view name, size_t size, vfile_c& file);

    mode_t mode_ = mode_t::closed;
    owned<stream_c> stream_;
};

}  // namespace quillmark::qmkit::sys
