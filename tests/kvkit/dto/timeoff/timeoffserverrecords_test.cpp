#include "dto/timeoff/ptobalancecontainer.h"
#include "dto/timeoff/ptotypedto.h"
#include "dto/timeoff/timeoffapprovalsdto.h"
#include "dto/timeoff/timeoffbydaypartdto.h"
#include "dto/timeoff/timeoffbyrangedto.h"
#include "support/testenv.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace kv;

namespace {

struct TimeOffRecordCase {
    const char *name;
    const char *fixture; ///< under testserver/fixtures
    std::function<void(const QByteArray &)> decode;
};

template <class T> std::function<void(const QByteArray &)> decodes()
{
    return [](const QByteArray &bytes) { (void)json::decode<T>(bytes); };
}

} // namespace

class TimeOffServerRecords : public testing::TestWithParam<TimeOffRecordCase> {};

// What the loopback server answers is what the app meets: its time-off answers decode with the strict records.
TEST_P(TimeOffServerRecords, DecodeWithTheClientTypes)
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

INSTANTIATE_TEST_SUITE_P(All, TimeOffServerRecords,
    testing::Values(
        // The type and balance files hold one answer per employee id.
        TimeOffRecordCase{"types", "timeoff/types.json", decodes<std::map<QString, std::vector<PTOTypeDTOPtr>>>()},
        TimeOffRecordCase{"balances", "timeoff/balances.json", decodes<std::map<QString, PTOBalanceContainer>>()},
        TimeOffRecordCase{"byRange", "timeoff/by-range.json", decodes<std::vector<TimeOffByRangeDTO>>()},
        TimeOffRecordCase{"byDayPart", "timeoff/by-day-part.json", decodes<std::vector<TimeOffByDayPartDTO>>()},
        TimeOffRecordCase{"approvals", "approvals/timeoff-approvals.json", decodes<TimeOffApprovalsDTO>()}),
    [](const auto &info) { return std::string(info.param.name); });
