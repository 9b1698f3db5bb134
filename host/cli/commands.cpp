#include "host/cli/commands.h"

#include <cstdio>
#include <filesystem>

namespace quillmark::qmkit::host {

progress_line_c::progress_line_c(const options_t& options, const char* activity)
    : shown_(options.progress), activity_(activity) {
    (*this)(0, 1);
}

progress_line_c::~progress_line_c() {
    if (shown_) std::fputs("\r\033[K", stderr);
}

void progress_line_c::operator()(i32 done, i32 total) const {
    if (shown_)
        std::fputs(("\r" + std::string(activity_) + ": " + std::to_string(i64{100} * done / total) + "%").c_str(),
                   stderr);
}

outcome_t judge(session_c& session, ps::result_t result, const std::string& activity) {
    const std::vector<std::string> problems = session.end();
    if (result != ps::result_t::ok) return failure(activity + ": " + describe(result), result);
    if (!problems.empty()) return failure(activity + ": " + problems.front(), ps::result_t::bad_parameters);
    return {};
}

std::wstring full_path(const std::wstring& path) {
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).wstring();
}

}  // namespace quillmark::qmkit::host
