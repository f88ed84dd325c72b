// The cases whose wire form is easy to get wrong, sent through the request
// layer to the loopback server: a DELETE with a body, a POST whose data rides
// in the query, bare JSON values as bodies, a raw text body, the content type
// of bodiless requests and queries left out entirely.

#include "networktestsupport.h"

#include "dto/coding/json.h"
#include "dto/contacts/contactcreateandeditdto.h"
#include "dto/timeoff/adjustmentstimeoffcontainer.h"
#include "mobilecore/network/provider.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/availabilitytarget.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/network/targets/contacttarget.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/network/targets/preferencestarget.h"
#include "mobilecore/network/targets/restoreusernamepasswordtarget.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/network/targets/timeofftarget.h"
#include "mobilecore/network/targets/userprofiletarget.h"
#include "mobilecore/network/targets/voluntarystandbytarget.h"
#include "testserver/testserver.h"

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using testserver::Method;
using testserver::TestServer;
namespace ts = kv::testserver;

namespace {

QString w(const char *text)
{
    return QString::fromUtf8(text);
}

class TargetWire : public testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(server.listen()) << server.errorString().toStdString();
        shared = std::make_shared<test::FixedSharedData>(server.baseUrl());
    }

    template <class T> void send(T target)
    {
        typename Provider<T>::Options options;
        options.session = &manager;
        options.sharedData = shared;
        test::await(Provider<T>(std::move(options)).asyncRequest(std::move(target)));
    }

    TestServer server;
    std::shared_ptr<const test::FixedSharedData> shared;
    QNetworkAccessManager manager;
};

struct WireCase {
    const char *name;
    std::function<void(TargetWire &)> send;
    Method method;
    const char *path; ///< as received, percent-encoded
    const char *query; ///< percent-encoded; empty: no query items at all
    QByteArray body;
    QByteArray contentType; ///< empty: not checked; "none": no such header
};

TEST_F(TargetWire, CasesReachTheServerAsTabled)
{
    const auto via = [](auto target) { return [target](TargetWire &t) { t.send(target); }; };
    const std::optional<std::int64_t> noEmployee;
    const QByteArray jsonType = "application/json";
    ContactCreateAndEditDTO newContact;
    newContact.firstName = w("Bo");

    const std::vector<WireCase> cases = {
        {"postedWeekWithoutEmployee", via(ShiftsTarget::postedWeek(w("2024-03-04"), noEmployee)), Method::Get,
            "/kv/rest/shifts/week-posted/2024-03-04", "", {}, {}},
        {"shiftBreaksWithoutDate", via(ShiftsTarget::shiftBreaks(std::nullopt)), Method::Get,
            "/kv/rest/shifts/shift-breaks", "", {}, {}},
        {"deleteBreakCarriesAnArray", via(ShiftsTarget::deleteBreak({1, 4294967296})), Method::Delete,
            "/kv/rest/shifts/shift-breaks", "", "[1,4294967296]", jsonType},
        {"swapRidesInTheQuery", via(ShiftsTarget::swapShift(10, 11, w("trade me"))), Method::Post,
            "/kv/rest/shifts/10/swap", "reason=trade%20me&swapShiftId=11", {}, "none"},
        {"acceptSwapSendsTheBareId", via(ShiftsTarget::acceptSwap(42)), Method::Post, "/kv/rest/shifts/swap/42/accept",
            "", "42", jsonType},
        {"pickupSendsAnObject", via(ShiftsTarget::pickupShift(11, w("cover"))), Method::Post,
            "/kv/rest/shifts/11/pickup", "", R"({"reason":"cover"})", jsonType},
        {"offersWithoutLeadingSlash", via(OffersTarget::offers(5)), Method::Get, "/kv/rest/offers", "employeeId=5", {},
            {}},
        {"offerAccept", via(OffersTarget::accept(9)), Method::Post, "/kv/rest/offers/9/accept", "", {}, {}},
        {"calendarWithStartOnly", via(AvailabilityTarget::availabilityCalendar(w("2024-03-04"), std::nullopt)),
            Method::Get, "/kv/rest/availability-calendar/", "", {}, {}},
        {"availabilityDenySendsAString", via(AvailabilityTarget::availabilityDeny(3, w("not \"now\""))), Method::Post,
            "/kv/rest/availability-calendar/3/deny", "", R"("not \"now\"")", jsonType},
        {"timeOffGetCarriesJsonType", via(TimeOffTarget::ptoTypes(0)), Method::Get, "/kv/rest/timeoff/types/0", "", {},
            jsonType},
        {"paidApprovalReasonInQuery",
            via(TimeOffTarget::approvePaidTimeOff(8, w("fine"), AdjustmentsTimeOffContainer{})), Method::Put,
            "/kv/rest/timeoff/approval/Approved/8", "reason=fine", json::encode(AdjustmentsTimeOffContainer{}),
            jsonType},
        {"paidDenialReasonInBody", via(TimeOffTarget::denyPaidTimeOff(8, w("busy"))), Method::Put,
            "/kv/rest/timeoff/approval/Denied/8", "", R"({"reason":"busy"})", jsonType},
        {"lastSeenIsPlainText", via(ClientTarget::setBroadcastMessagesLastSeen(w("2024-03-04T10:00:00Z"))), Method::Put,
            "/kv/rest/client/broadcast-messages/last-seen", "", "2024-03-04T10:00:00Z", "none"},
        {"jobsWithoutEmployee", via(ClientTarget::jobs(std::nullopt)), Method::Get, "/kv/rest/client/employee-jobs", "",
            {}, {}},
        {"refreshWithTokenOnly", via(AuthTarget::jwtRefresh(w("rt"), std::nullopt, std::nullopt, std::nullopt)),
            Method::Post, "/kv/rest/auth/v1/refresh", "", "refresh_token=rt", {}},
        {"passwordByPhone", via(RestoreUsernamePasswordTarget::forgotLoginPasswordDetailsByPhone(w("jane"))),
            Method::Post, "/kv/rest/loginDetails/password", "reset-method=phone-number", "username=jane", {}},
        {"photoApprovalIsAGet", via(UserProfileTarget::approveImage(4)), Method::Get,
            "/kv/rest/new/userprofile/approveImage/4", "", {}, jsonType},
        {"showHideWriteIsAGet", via(PreferencesTarget::setShowHidePreferences(5, 9, true)), Method::Get,
            "/kv/rest/new/userprofile/setProfileShowHidePreference/5/9/true", "", {}, {}},
        {"emptyPushPreferences", via(PreferencesTarget::pushPreferences({})), Method::Post, "/kv/rest/preferences/push",
            "", "{}", jsonType},
        {"contactWithoutIdGoesToZero", via(ContactTarget::saveContactChanges(newContact)), Method::Put,
            "/kv/rest/qtl/contact/0", "", json::encode(newContact), jsonType},
        {"standbyReadCarriesJsonType", via(VoluntaryStandByTarget::value()), Method::Get,
            "/kv/rest/voluntary-standby-list", "", {}, jsonType},
    };

    for (const WireCase &c : cases) {
        server.addRoute(c.method, w(c.path), [](const ts::Request &) { return ts::Response::empty(); });
    }
    for (const WireCase &c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = server.requestCount();
        c.send(*this);
        ASSERT_EQ(server.requestCount(), before + 1);
        const auto request = server.lastRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->method, ts::methodName(c.method));
        EXPECT_EQ(request->encodedPath, QByteArray(c.path));
        EXPECT_EQ(request->encodedQuery, QByteArray(c.query));
        EXPECT_EQ(request->body, c.body);
        if (c.contentType == "none")
            EXPECT_FALSE(request->hasHeader("Content-Type"));
        else if (!c.contentType.isEmpty())
            EXPECT_EQ(request->header("Content-Type"), c.contentType);
    }
}

} // namespace
