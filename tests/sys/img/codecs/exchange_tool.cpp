// The SDK's half of exchange_test.py. Carries out the jobs in the UTF-8 file named by its argument, one a line:
//
//   load FILE          reads an image and dumps it
//   gbuffer FILE       reads a G-buffer and dumps its planes
//   try-load FILE      reads an image, too large to be worth a dump
//   try-gbuffer FILE   the same for a G-buffer
//   save FILE          reads the dump of one image and saves it
//
// The dump is FILE.dump: for each image a line "NAME FORMAT_ID WIDTH HEIGHT", then its bytes.
// FILE.ok is created when the job succeeded.

#include <fstream>
#include <sstream>

#include "sys/img/gbuffer.h"
#include "sys/io/vfile.h"
#include "sys/text/format.h"

using namespace quillmark::qmkit;
using namespace quillmark::qmkit::sys;

namespace {

void dump(vfile_c& out, std::wstring_view name, const img_c& image) {
    const string_c line =
        format("%s %d %d %d\n", narrow(name).c_str(), static_cast<int>(image.format()), image.width(), image.height());
    out.data.insert(out.data.end(), line.begin(), line.end());
    out.data.insert(out.data.end(), image.bytes().begin(), image.bytes().end());
}

img_c undump(vfile_c& in) {
    char line[64];
    in.read_line(line);
    std::string name;
    u32 id = 0;
    int width = 0, height = 0;
    std::istringstream(line) >> name >> id >> width >> height;
    img_c image(width, height, pixel_format{id});
    in.read(image.bytes());
    return image;
}

bool run(std::string_view job, const wstring_c& path) {
    constexpr int jpeg_quality = 90;
    if (job == "try-load") return img_c().load(path);
    if (job == "try-gbuffer") return gbuffer_c().read_exr(path);
    vfile_c file;
    if (job == "save") return file.load(path + L".dump") && undump(file).save(path, jpeg_quality);
    if (job == "load") {
        img_c image;
        if (!image.load(path)) return false;
        dump(file, L"image", image);
    } else {
        gbuffer_c buffer;
        if (!buffer.read_exr(path)) return false;
        for (const auto& channel : buffer.channels()) dump(file, channel.name, channel.plane);
    }
    return file.save(path + L".dump");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream jobs(argv[1]);
    for (std::string job, name; jobs >> job >> name;) {
        wstring_c path;
        if (!path.assign_utf8(name)) return 1;
        if (run(job, path) && !vfile_c(1).save(path + L".ok")) return 1;
    }
    return jobs.eof() ? 0 : 1;
}
