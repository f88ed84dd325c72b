#include "dto/account/clientinfodto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "kvkit/dto/serverrecords.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kv;
using test::decodes;
using test::ServerRecordCase;

// The loopback server's stored store profiles, sign-on configurations and pay-card banner are what the app
// meets after a sign-in: they must decode with the client's strict types.
KV_STORED_ANSWER_TESTS(ServerAccountRecords)

INSTANTIATE_TEST_SUITE_P(All, ServerAccountRecords,
    testing::Values(ServerRecordCase{"clientInfo", "client/info.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"clientInfoIdleTimeout", "client/info-idle-timeout.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"clientInfoShiftCost", "client/info-shift-cost.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"clientInfoStartupForm", "client/info-startup-form.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"clientInfoTimeRanges", "client/info-time-ranges.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"approvalsManagerInfo", "approvals/manager-info.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"demoEmployeeProfile", "demo/employee-profile.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"demoManagerProfile", "demo/manager-profile.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"rosterEmployeeProfile", "roster/employee-profile.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"rosterManagerProfile", "roster/manager-profile.json", decodes<ClientInfoDTOPtr>()},
        ServerRecordCase{"globalProfileConfig", "auth/global-profile-config.json", decodes<IdmConfigDTOPtr>()},
        ServerRecordCase{"idmRedirect", "auth/idm-redirect.json", decodes<IdmConfigDTOPtr>()},
        ServerRecordCase{"samlCompanies", "auth/saml-companies.json", decodes<std::vector<IdmConfigDTOPtr>>()},
        ServerRecordCase{"ewaBannerInfo", "ewa/banner-info.json", decodes<ZantoOrganizationConfigDTOPtr>()}),
    test::serverRecordName);
