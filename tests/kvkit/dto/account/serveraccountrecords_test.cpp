#include "dto/account/clientinfodto.h"
#include "dto/account/idmconfigdto.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kv;

namespace {

struct AccountRecordCase {
    const char *name;
    const char *fixture; ///< under testserver/fixtures
    std::function<void(const QByteArray &)> decode;
};

template <class T> std::function<void(const QByteArray &)> decodes()
{
    return [](const QByteArray &bytes) { (void)json::decode<T>(bytes); };
}

} // namespace

class ServerAccountRecords : public testing::TestWithParam<AccountRecordCase> {};

// The loopback server's stored store profiles, sign-on configurations and pay-card banner are what the app
// meets after a sign-in: they must decode with the client's strict types.
TEST_P(ServerAccountRecords, DecodeWithTheClientTypes)
{
    const auto &c = GetParam();
    const QByteArray bytes
        = kv::test::readSourceFile(QStringLiteral("testserver/fixtures/") + QLatin1String(c.fixture));
    ASSERT_FALSE(bytes.isEmpty());
    try {
        c.decode(bytes);
    } catch (const json::DecodingError &e) {
        ADD_FAILURE() << c.fixture << ": " << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(All, ServerAccountRecords,
    testing::Values(AccountRecordCase{"clientInfo", "client/info.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"clientInfoIdleTimeout", "client/info-idle-timeout.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"clientInfoShiftCost", "client/info-shift-cost.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"clientInfoStartupForm", "client/info-startup-form.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"clientInfoTimeRanges", "client/info-time-ranges.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"approvalsManagerInfo", "approvals/manager-info.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"demoEmployeeProfile", "demo/employee-profile.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"demoManagerProfile", "demo/manager-profile.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"rosterEmployeeProfile", "roster/employee-profile.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"rosterManagerProfile", "roster/manager-profile.json", decodes<ClientInfoDTOPtr>()},
        AccountRecordCase{"globalProfileConfig", "auth/global-profile-config.json", decodes<IdmConfigDTOPtr>()},
        AccountRecordCase{"idmRedirect", "auth/idm-redirect.json", decodes<IdmConfigDTOPtr>()},
        AccountRecordCase{"samlCompanies", "auth/saml-companies.json", decodes<std::vector<IdmConfigDTOPtr>>()},
        AccountRecordCase{"ewaBannerInfo", "ewa/banner-info.json", decodes<ZantoOrganizationConfigDTOPtr>()}),
    [](const auto &i) { return std::string(i.param.name); });
