#include "dto/timeoff/ptobalancecontainer.h"
#include "dto/timeoff/ptotypedto.h"
#include "dto/timeoff/timeoffapprovalsdto.h"
#include "dto/timeoff/timeoffbydaypartdto.h"
#include "dto/timeoff/timeoffbyrangedto.h"
#include "kvkit/dto/serverrecords.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace kv;
using test::decodes;
using test::ServerRecordCase;

// What the loopback server answers is what the app meets: its time-off answers decode with the strict records.
KV_STORED_ANSWER_TESTS(TimeOffServerRecords)

INSTANTIATE_TEST_SUITE_P(All, TimeOffServerRecords,
    testing::Values(
        // The type and balance files hold one answer per employee id.
        ServerRecordCase{"types", "timeoff/types.json", decodes<std::map<QString, std::vector<PTOTypeDTOPtr>>>()},
        ServerRecordCase{"balances", "timeoff/balances.json", decodes<std::map<QString, PTOBalanceContainer>>()},
        ServerRecordCase{"byRange", "timeoff/by-range.json", decodes<std::vector<TimeOffByRangeDTO>>()},
        ServerRecordCase{"byDayPart", "timeoff/by-day-part.json", decodes<std::vector<TimeOffByDayPartDTO>>()},
        ServerRecordCase{"approvals", "approvals/timeoff-approvals.json", decodes<TimeOffApprovalsDTO>()}),
    test::serverRecordName);
