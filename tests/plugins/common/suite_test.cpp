#include "plugins/common/suite.h"

#include <gmock/gmock.h>

#include "host/filter_session.h"

namespace quillmark::Vph {
namespace {

TEST(SuiteHolders, AcquireOnceTellWhyNotAndAreReleasedTogether) {
    const auto entry = [](i16, void* record, std::intptr_t*, i16*) {
        const ps::basic_suite_t* basic = static_cast<ps::about_record_t*>(record)->basic;
        suite_t& handles = suite_holder(suite_id_t::handle);
        EXPECT_FALSE(handles.acquire<ps::handle_suite_t>(nullptr));
        EXPECT_EQ(handles.error(), 0x5061726D);
        EXPECT_EQ(handles.result(), ps::result_t::host_insufficient);

        EXPECT_TRUE(handles.acquire<ps::handle_suite_t>(basic));
        EXPECT_TRUE(handles.acquire<ps::handle_suite_t>(basic));
        EXPECT_EQ(handles.result(), ps::result_t::ok);
        EXPECT_TRUE(suite_holder(suite_id_t::descriptor_registry).acquire<ps::registry_suite_t>(basic));
        EXPECT_FALSE(suite_t(ps::registry_suite_t::name, 9).acquire<ps::registry_suite_t>(basic));
        release_suites();
        release_suites();
    };
    host::registry_t registry;
    host::filter_session_c session(entry, registry, {});
    session.about();
    EXPECT_EQ(session.ledger.requests(host::service_t::acquire_suite), 2u);
    EXPECT_THAT(session.end(), testing::IsEmpty());
}

}  // namespace
}  // namespace quillmark::Vph
