#pragma once

#include "host/cli/options.h"
#include "host/session.h"
#include "host/win32/module.h"

namespace quillmark::qmkit::host {

outcome_t filter_command(const module_c& filter, const options_t& options);
outcome_t import_command(const module_c& importer, const options_t& options);

/// A line on the terminal that tells how far a session has come, and is gone again afterwards.
class progress_line_c {
public:
    progress_line_c(const options_t& options, const char* activity);
    ~progress_line_c();

    void operator()(i32 done, i32 total) const;

private:
    bool shown_;
    const char* activity_;
};

/// Ends a session. A module that broke a rule has failed, whatever it answered.
outcome_t judge(session_c& session, ps::result_t result, const std::string& activity);

/// The whole path as Windows writes it. Under Wine that is how a Linux path gets its drive.
std::wstring full_path(const std::wstring& path);

}  // namespace quillmark::qmkit::host
