#include "host/session.h"

#include "host/callback.h"

namespace quillmark::qmkit::host {

const ps::abort_proc_t session_c::abort_proc = callback<&session_c::wants_abort>;
const ps::progress_proc_t session_c::progress_proc = callback<&session_c::report_progress>;

ps::result_t session_c::about() {
    ps::about_record_t record{.platform_data = &platform, .basic = &suites.basic};
    return enter(0, &record);
}

std::vector<std::string> session_c::end() {
    dispose_kept_handles();
    scripting.end();
    memory.audit_leaks();
    suites.audit_leaks();
    return ledger.problems();
}

ps::result_t session_c::enter(i16 selector, void* record) {
    serving<session_c> = this;
    serving<memory_c> = &memory;
    serving<scripting_c> = &scripting;
    serving<suites_c> = &suites;

    i16 result = 0;
    entry_(selector, record, &data, &result);
    memory.audit_locks();
    return ps::result_t{result};
}

void session_c::report_progress(i32 done, i32 total) {
    if (!ledger.expect(total > 0 && done >= 0 && done <= total, "progress was reported outside its range")) return;
    if (on_progress) on_progress(done, total);
}

}  // namespace quillmark::qmkit::host
