#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace quillmark::qmkit::test {
namespace {

namespace fs = std::filesystem;

fs::path to_path(std::wstring_view units) { return std::u16string(units.begin(), units.end()); }

}  // namespace

temp_dir_c::temp_dir_c() {
    std::random_device random;
    fs::path folder;
    do {
        folder = fs::temp_directory_path() / ("veltrafx-" + std::to_string(random()));
    } while (!fs::create_directory(folder));
    for (const char16_t unit : folder.u16string()) path_ += static_cast<wchar_t>(unit);
}

temp_dir_c::~temp_dir_c() {
    std::error_code ignored;
    fs::remove_all(to_path(path_), ignored);
}

sys::wstring_c temp_dir_c::write(std::wstring_view name, std::string_view bytes) const {
    sys::wstring_c path = *this / name;
    std::ofstream(to_path(path), std::ios::binary) << bytes;
    return path;
}

sys::wstring_c temp_dir_c::write(std::wstring_view name, std::span<const u8> bytes) const {
    return write(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string temp_dir_c::read(std::wstring_view name) const {
    std::ifstream file(to_path(*this / name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace quillmark::qmkit::test
