// Every case of every request target, checked against the tables of the REST
// vocabulary: method, path, ordered query, body and headers, without a network.

#include "networktestsupport.h"

#include "dto/coding/json.h"
#include "dto/offers/autotradedto.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/shiftbreakdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifteditreasondto.h"
#include "dto/schedule/shiftsbatchupdatedto.h"
#include "dto/schedule/shifttradereasondto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "mobilecore/network/targets/approvaltarget.h"
#include "mobilecore/network/targets/authtarget.h"
#include "mobilecore/network/targets/pushlocaletarget.h"
#include "mobilecore/network/targets/autotradestarget.h"
#include "mobilecore/network/targets/availabilitytarget.h"
#include "mobilecore/network/targets/clienttarget.h"
#include "mobilecore/network/targets/contacttarget.h"
#include "mobilecore/network/targets/employeetarget.h"
#include "mobilecore/network/targets/ewatarget.h"
#include "mobilecore/network/targets/librarytarget.h"
#include "mobilecore/network/targets/offerstarget.h"
#include "mobilecore/network/targets/preconsenttarget.h"
#include "mobilecore/network/targets/preferencestarget.h"
#include "mobilecore/network/targets/restoreusernamepasswordtarget.h"
#include "mobilecore/network/targets/schedulingtarget.h"
#include "mobilecore/network/targets/shiftstarget.h"
#include "mobilecore/network/targets/shifttradestarget.h"
#include "mobilecore/network/targets/timeofftarget.h"
#include "mobilecore/network/targets/userprofiletarget.h"
#include "mobilecore/network/targets/voluntarystandbytarget.h"
#include "mobilecore/network/targets/wellnesssurveytarget.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using kv::test::testBasicHeaders;

namespace {

using Build = std::function<RequestDescription(const HttpHeaders &)>;

struct TargetCase {
    const char *name;
    Build build;
    RequestDescription expected;
};

template <class T> Build of(T target)
{
    return [target](const HttpHeaders &basic) { return target.request(basic); };
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

RequestDescription expect(HttpMethod method, const char *path, QueryItems query = {}, RequestBody body = {},
    std::optional<HttpHeaders> headers = testBasicHeaders())
{
    return {method, s(path), std::move(query), std::move(body), std::move(headers)};
}

RequestDescription get(const char *path, QueryItems query = {})
{
    return expect(HttpMethod::get, path, std::move(query));
}

RequestBody json(const char *text)
{
    return RequestBody::json(QByteArray(text));
}

HttpHeaders basicPlus(std::initializer_list<std::pair<const char *, QString>> extra)
{
    HttpHeaders headers = testBasicHeaders();
    for (const auto &[name, value] : extra)
        headers.insert(s(name), value);
    return headers;
}

QString b64(const char *text)
{
    return QString::fromLatin1(QByteArray(text).toBase64());
}

// Small records for the bodies; their own encoders decide their keys.
ShiftsTarget::Shifts someShifts()
{
    auto first = std::make_shared<ShiftDTO>();
    first->shiftID = 11;
    first->startDate = s("2024-03-04");
    auto second = std::make_shared<ShiftDTO>();
    second->shiftID = 12;
    return {first, second};
}

std::shared_ptr<const ShiftBreakDTO> someBreak(std::int64_t id)
{
    return std::make_shared<const ShiftBreakDTO>(id, 11, s("2024-03-04"), BreakType::meal, s("MEAL"),
        s("2024-03-04T12:00:00.000-05:00"), s("2024-03-04T12:30:00.000-05:00"), 3);
}

std::shared_ptr<const ShiftEditReasonDTO> someEditReason()
{
    return std::make_shared<const ShiftEditReasonDTO>(
        ShiftEditReasonDTO{s("late truck"), EditReasonType::voluntary, s("R1")});
}

std::shared_ptr<const ShiftTradeReasonDTO> someTradeReason()
{
    return std::make_shared<const ShiftTradeReasonDTO>(ShiftTradeReasonDTO{s("doctor"), ShiftReleaseReasonType::sick});
}

template <class T> RequestBody recordBody(const T &value)
{
    return RequestBody::json(json::encode(value));
}

const QString ymd = s("2024-03-04");

std::vector<TargetCase> shiftsCases()
{
    const auto shifts = someShifts();
    const auto &shift = shifts.front();
    const std::optional<std::int64_t> none;
    return {
        {"shifts_possibleSwaps", of(ShiftsTarget::possibleSwaps(7)), get("/kv/rest/shifts/7/possible-swaps")},
        {"shifts_postedShifts_noEmployee", of(ShiftsTarget::postedShifts(none, ymd, s("2024-03-10"))),
            get("/kv/rest/shifts/posted", {{s("start"), ymd}, {s("end"), s("2024-03-10")}})},
        {"shifts_postedShifts_employee17", of(ShiftsTarget::postedShifts(17, ymd, s("2024-03-10"))),
            get("/kv/rest/shifts/posted",
                {{s("start"), ymd}, {s("end"), s("2024-03-10")}, {s("employeeId"), s("17")}})},
        {"shifts_pendingShifts", of(ShiftsTarget::pendingShifts(5, s("a"), s("b"))),
            get("/kv/rest/shifts/pending-shifts",
                {{s("start"), s("a")}, {s("end"), s("b")}, {s("employeeId"), s("5")}})},
        {"shifts_pendingShifts_noEmployee", of(ShiftsTarget::pendingShifts(none, s("a"), s("b"))),
            get("/kv/rest/shifts/pending-shifts", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"shifts_otherStoresShifts", of(ShiftsTarget::otherStoresShifts(5, s("a"), s("b"))),
            get("/kv/rest/shifts/posted/other-stores",
                {{s("employeeId"), s("5")}, {s("start"), s("a")}, {s("end"), s("b")}})},
        {"shifts_possiblePickupsShifts", of(ShiftsTarget::possiblePickupsShifts(5, s("a"), s("b"))),
            get("/kv/rest/shifts/possible-pickups",
                {{s("employeeId"), s("5")}, {s("start"), s("a")}, {s("end"), s("b")}})},
        {"shifts_batchUpdate", of(ShiftsTarget::batchUpdate(ymd, 9, shifts)),
            expect(HttpMethod::post, "/kv/rest/shifts/batch-update/2024-03-04/9", {}, recordBody(shifts))},
        {"shifts_batchUpdateV1", of(ShiftsTarget::batchUpdateV1(ymd, 9, shifts, someEditReason())),
            expect(HttpMethod::post, "/kv/rest/shifts/v1/batch-update/2024-03-04/9", {},
                recordBody(ShiftsBatchUpdateDTO{shifts, someEditReason()}))},
        {"shifts_batchUpdateV1_emptyWithoutReason", of(ShiftsTarget::batchUpdateV1(ymd, 9, {}, nullptr)),
            expect(HttpMethod::post, "/kv/rest/shifts/v1/batch-update/2024-03-04/9", {}, json(R"({"shifts":[]})"))},
        {"shifts_postedWeek_noEmployee", of(ShiftsTarget::postedWeek(ymd, none)),
            get("/kv/rest/shifts/week-posted/2024-03-04")},
        {"shifts_postedWeek_employee", of(ShiftsTarget::postedWeek(ymd, 4)),
            get("/kv/rest/shifts/week-posted/2024-03-04", {{s("employeeId"), s("4")}})},
        {"shifts_create", of(ShiftsTarget::create(shift)),
            expect(HttpMethod::post, "/kv/rest/shifts", {}, recordBody(shift))},
        {"shifts_update", of(ShiftsTarget::update(11, shift)),
            expect(HttpMethod::put, "/kv/rest/shifts/11", {}, recordBody(shift))},
        {"shifts_delete", of(ShiftsTarget::delete_(11)), expect(HttpMethod::delete_, "/kv/rest/shifts/11")},
        {"shifts_shiftBreaks_noDate", of(ShiftsTarget::shiftBreaks(std::nullopt)), get("/kv/rest/shifts/shift-breaks")},
        {"shifts_shiftBreaks_date", of(ShiftsTarget::shiftBreaks(ymd)),
            get("/kv/rest/shifts/shift-breaks", {{s("dateInWeek"), ymd}})},
        {"shifts_createBreak", of(ShiftsTarget::createBreak({someBreak(1), someBreak(2)}, 11)),
            expect(HttpMethod::post, "/kv/rest/shifts/11/shift-breaks", {},
                recordBody(ShiftsTarget::ShiftBreaks{someBreak(1), someBreak(2)}))},
        {"shifts_editBreak_above32Bits", of(ShiftsTarget::editBreak(someBreak(1), 4294967297)),
            expect(HttpMethod::put, "/kv/rest/shifts/shift-breaks/4294967297", {}, recordBody(someBreak(1)))},
        {"shifts_deleteBreak", of(ShiftsTarget::deleteBreak({1, 4294967296})),
            expect(HttpMethod::delete_, "/kv/rest/shifts/shift-breaks", {}, json("[1,4294967296]"))},
        {"shifts_weekHoursReport", of(ShiftsTarget::weekHoursReport(ymd)),
            get("/kv/rest/shifts/week-hours-report", {{s("dateInWeek"), ymd}})},
        {"shifts_shiftNotes", of(ShiftsTarget::shiftNotes(ymd)),
            get("/kv/rest/shifts/shift-notes", {{s("dateInWeek"), ymd}})},
        {"shifts_shiftNotesIn", of(ShiftsTarget::shiftNotesIn(s("a"), s("b"))),
            get("/kv/rest/shifts/shift-notes-by-range", {{s("startDate"), s("a")}, {s("endDate"), s("b")}})},
        {"shifts_cost", of(ShiftsTarget::cost(shifts)),
            expect(HttpMethod::post, "/kv/rest/shifts/cost", {}, recordBody(shifts))},
        {"shifts_predictabilityPay", of(ShiftsTarget::predictabilityPay(shifts)),
            expect(HttpMethod::post, "/kv/rest/shifts/predictability-pay/costs", {}, recordBody(shifts))},
        {"shifts_whoElseIsWorking", of(ShiftsTarget::whoElseIsWorking(s("a"), s("b"), 8)),
            get("/kv/rest/shifts/who-else-is-working",
                {{s("start"), s("a")}, {s("end"), s("b")}, {s("employeeId"), s("8")}})},
        {"shifts_estimatedPay", of(ShiftsTarget::estimatedPay(s("a"), s("b"))),
            get("/kv/rest/shifts/estimated-pay", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"shifts_releaseShift", of(ShiftsTarget::releaseShift(11, someTradeReason())),
            expect(HttpMethod::post, "/kv/rest/shifts/11/release", {}, recordBody(someTradeReason()))},
        {"shifts_releasePartialShift",
            of(ShiftsTarget::releasePartialShift(11, 90, PartialReleaseDTO{s("school"), 33})),
            expect(
                HttpMethod::post, "/kv/rest/shifts/11/release/90", {}, recordBody(PartialReleaseDTO{s("school"), 33}))},
        {"shifts_consentRequired", of(ShiftsTarget::consentRequired(shifts)),
            expect(HttpMethod::post, "/kv/rest/shifts/consent-required", {}, recordBody(shifts))},
        {"shifts_cancelTradeShift", of(ShiftsTarget::cancelTradeShift(11)),
            expect(HttpMethod::delete_, "/kv/rest/shifts/11/cancel")},
        {"shifts_pickupShift", of(ShiftsTarget::pickupShift(11, s("I can \"cover\""))),
            expect(HttpMethod::post, "/kv/rest/shifts/11/pickup", {}, json(R"({"reason":"I can \"cover\""})"))},
        {"shifts_swapShift", of(ShiftsTarget::swapShift(10, 11, s("trade"))),
            expect(
                HttpMethod::post, "/kv/rest/shifts/10/swap", {{s("reason"), s("trade")}, {s("swapShiftId"), s("11")}})},
        {"shifts_acceptSwap", of(ShiftsTarget::acceptSwap(42)),
            expect(HttpMethod::post, "/kv/rest/shifts/swap/42/accept", {}, json("42"))},
        {"shifts_nonWorking", of(ShiftsTarget::nonWorking(ymd, s("2024-03-10"))),
            get("/kv/rest/shifts/non-working/2024-03-04/2024-03-10")},
        {"shifts_minorRulesViolations", of(ShiftsTarget::minorRulesViolations(shifts)),
            expect(HttpMethod::post, "/kv/rest/shifts/minor-rules-violations", {}, recordBody(shifts))},
        {"shifts_reasonCodes", of(ShiftsTarget::reasonCodes()), get("/kv/rest/shifts/reason-codes")},
    };
}

std::vector<TargetCase> schedulingAndTradeCases()
{
    const AutoTradeDTO rule(3, {}, {}, {}, {}, {}, {}, {}, true, {});
    return {
        {"scheduling_schedulesStatus", of(SchedulingTarget::schedulesStatus(ymd)),
            get("/kv/rest/scheduling/week-schedules-status/2024-03-04")},
        {"scheduling_weekScheduleStatus", of(SchedulingTarget::weekScheduleStatus(s("a"), s("b"))),
            get("/kv/rest/scheduling/week-schedules-status", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"scheduling_post", of(SchedulingTarget::post({4, 5}, ymd)),
            expect(HttpMethod::post, "/kv/rest/scheduling/post-schedules/2024-03-04", {}, json("[4,5]"))},
        {"scheduling_repostSchedules", of(SchedulingTarget::repostSchedules(ymd)),
            expect(HttpMethod::post, "/kv/rest/scheduling/repost-schedules/2024-03-04")},
        {"trades_approve", of(ShiftTradesTarget::approve(6, 7, s("ok"))),
            expect(HttpMethod::post, "/kv/rest/new/trades/6/approve", {}, json(R"({"employeeId":7,"reason":"ok"})"))},
        {"trades_deny", of(ShiftTradesTarget::deny(6, 7, s("no"))),
            expect(HttpMethod::post, "/kv/rest/new/trades/6/deny", {}, json(R"({"employeeId":7,"reason":"no"})"))},
        {"trades_releasePossibleEmployees", of(ShiftTradesTarget::releasePossibleEmployees(11)),
            get("/kv/rest/trade/release/possible-employees", {{s("shiftId"), s("11")}})},
        {"trades_sources", of(ShiftTradesTarget::sources()), get("/kv/rest/trades/sources")},
        {"trades_targets", of(ShiftTradesTarget::targets()), get("/kv/rest/trades/targets")},
        {"trades_shifts", of(ShiftTradesTarget::shifts()), get("/kv/rest/trades/shifts")},
        {"offers_offers", of(OffersTarget::offers(5)), get("kv/rest/offers", {{s("employeeId"), s("5")}})},
        {"offers_offersPeriod", of(OffersTarget::offersPeriod(5, s("a"), s("b"))),
            get("kv/rest/offers/all", {{s("employeeId"), s("5")}, {s("start"), s("a")}, {s("end"), s("b")}})},
        {"offers_bulkOffersPeriod", of(OffersTarget::bulkOffersPeriod(5, s("a"), s("b"))),
            get("kv/rest/offers/bulk", {{s("employeeId"), s("5")}, {s("start"), s("a")}, {s("end"), s("b")}})},
        {"offers_bulkViolations", of(OffersTarget::bulkViolations(11, ymd)),
            get("kv/rest/offers/bulk/violations", {{s("shiftId"), s("11")}, {s("date"), ymd}})},
        {"offers_pickupBulkOffer", of(OffersTarget::pickupBulkOffer({1, 2})),
            expect(HttpMethod::post, "kv/rest/offers/bulk-pickup", {}, json("[1,2]"))},
        {"offers_declineBulkOffer", of(OffersTarget::declineBulkOffer({})),
            expect(HttpMethod::post, "kv/rest/offers/bulk/decline", {}, json("[]"))},
        {"offers_accept", of(OffersTarget::accept(9)), expect(HttpMethod::post, "/kv/rest/offers/9/accept")},
        {"offers_reject", of(OffersTarget::reject(9)), expect(HttpMethod::post, "/kv/rest/offers/9/reject")},
        {"autoTrades_create", of(AutoTradesTarget::create(rule)),
            expect(HttpMethod::post, "kv/rest/auto-trade", {}, recordBody(rule))},
        {"autoTrades_delete", of(AutoTradesTarget::delete_(3)), expect(HttpMethod::delete_, "kv/rest/auto-trade/3")},
        {"autoTrades_autoTrades", of(AutoTradesTarget::autoTrades()), get("kv/rest/auto-trade")},
    };
}

std::vector<TargetCase> absenceCases()
{
    const HttpHeaders jsonHeaders = basicPlus({{"Content-Type", s("application/json")}});
    const auto timeOff = [&](HttpMethod method, const char *path, QueryItems query = {}, RequestBody body = {}) {
        return expect(method, path, std::move(query), std::move(body), jsonHeaders);
    };
    return {
        {"timeOff_ptoTypes_zero", of(TimeOffTarget::ptoTypes(0)), timeOff(HttpMethod::get, "/kv/rest/timeoff/types/0")},
        {"timeOff_ptoBalances", of(TimeOffTarget::ptoBalances(5)),
            timeOff(HttpMethod::get, "/kv/rest/timeoff/balance/5")},
        {"timeOff_timeOffsByDateRange", of(TimeOffTarget::timeOffsByDateRange(s("a"), s("b"))),
            timeOff(HttpMethod::get, "kv/rest/timeoff/range/by-employee", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"timeOff_timeOffsByDayParts", of(TimeOffTarget::timeOffsByDayParts(s("a"), s("b"))),
            timeOff(HttpMethod::get, "kv/rest/timeoff/dayparts/current-employee",
                {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"timeOff_approvePaidTimeOff",
            of(TimeOffTarget::approvePaidTimeOff(8, s("fine"), AdjustmentsTimeOffContainer{})),
            timeOff(HttpMethod::put, "/kv/rest/timeoff/approval/Approved/8", {{s("reason"), s("fine")}},
                recordBody(AdjustmentsTimeOffContainer{}))},
        {"timeOff_approveUnpaidTimeOff", of(TimeOffTarget::approveUnpaidTimeOff(8)),
            timeOff(HttpMethod::put, "/kv/rest/timeoff/approval/Approved/8")},
        {"timeOff_denyPaidTimeOff", of(TimeOffTarget::denyPaidTimeOff(8, s("busy week"))),
            timeOff(HttpMethod::put, "/kv/rest/timeoff/approval/Denied/8", {}, json(R"({"reason":"busy week"})"))},
        {"timeOff_requestsList", of(TimeOffTarget::requestsList()),
            timeOff(HttpMethod::get, "/kv/rest/timeoff/requests/list")},
        {"timeOff_approvalsList", of(TimeOffTarget::approvalsList()),
            timeOff(HttpMethod::get, "/kv/rest/timeoff/approvals/list")},
        {"availability_calendar_both", of(AvailabilityTarget::availabilityCalendar(s("a"), s("b"))),
            get("/kv/rest/availability-calendar/", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"availability_calendar_startOnly", of(AvailabilityTarget::availabilityCalendar(s("a"), std::nullopt)),
            get("/kv/rest/availability-calendar/")},
        {"availability_calendar_endOnly", of(AvailabilityTarget::availabilityCalendar(std::nullopt, s("b"))),
            get("/kv/rest/availability-calendar/")},
        {"availability_pendingApprovals", of(AvailabilityTarget::pendingApprovals(s("m1"))),
            get("kv/rest/availability-calendar/pending", {{s("managerId"), s("m1")}})},
        {"availability_calendarForEmployee", of(AvailabilityTarget::availabilityCalendarForEmployee(s("42"))),
            get("/kv/rest/availability-calendar/", {{s("employeeId"), s("42")}})},
        {"availability_approve", of(AvailabilityTarget::availabilityApprove(3)),
            expect(HttpMethod::post, "/kv/rest/availability-calendar/3/approve")},
        {"availability_deny_bareString", of(AvailabilityTarget::availabilityDeny(3, s("not \"now\""))),
            expect(HttpMethod::post, "/kv/rest/availability-calendar/3/deny", {}, json(R"("not \"now\"")"))},
        {"approval_requestsForApproval", of(ApprovalTarget::requestsForApproval()),
            get("kv/rest/new/approval/requestsForApproval")},
    };
}

std::vector<TargetCase> accountCases()
{
    const auto mapping = std::make_shared<const BreakRuleEmployeeMapping>(1, 2, 3, 4);
    const HttpHeaders jsonHeaders = basicPlus({{"Content-Type", s("application/json")}});
    const auto authorization = [](const char *user, const char *password) -> QString {
        return s("KVBasic ") + b64(user) + u':' + b64(password);
    };
    const auto form = [](QueryItems items) { return RequestBody::formBody(std::move(items)); };
    const NewLoginSetupDTO setup(
        s("new.user"), s("n3w"), s("old"), {SecurityQuestionAnswerDTO(std::nullopt, 4, s("Rex"))});
    return {
        {"auth_clientPod", of(AuthTarget::clientPod(s("jane"))),
            expect(HttpMethod::post, "/kv/rest/auth/pod/v1", {},
                json(R"({"Accept-Encoding":"gzip, deflate, br","Application-Type":"11","Version":"1"})"),
                basicPlus({{"Authorization", s("KVBasic ") + b64("jane") + u':'}}))},
        {"auth_auth_bare", of(AuthTarget::auth(std::nullopt, s("jane"), s("pa:ss"), std::nullopt)),
            expect(HttpMethod::post, "/kv/rest/auth/v1", {}, {},
                basicPlus({{"Authorization", authorization("jane", "pa:ss")}}))},
        {"auth_auth_podAndClient", of(AuthTarget::auth(s("pod-7"), s("jane"), s("pw"), StoreId(123))),
            expect(HttpMethod::post, "/kv/rest/auth/v1", {}, {},
                basicPlus({{"Authorization", authorization("jane", "pw")}, {"Client-Id", s("123")},
                    {"Client-Pod", s("pod-7")}}))},
        {"auth_jwtRefresh_tokenOnly", of(AuthTarget::jwtRefresh(s("rt"), std::nullopt, std::nullopt, std::nullopt)),
            expect(HttpMethod::post, "/kv/rest/auth/v1/refresh", {}, form({{s("refresh_token"), s("rt")}}))},
        {"auth_jwtRefresh_all", of(AuthTarget::jwtRefresh(s("rt"), s("p"), s("c"), s("e"))),
            expect(HttpMethod::post, "/kv/rest/auth/v1/refresh", {}, form({{s("refresh_token"), s("rt")}}),
                basicPlus({{"Client-Pod", s("p")}, {"User-Id", s("e")}, {"Client-Id", s("c")}}))},
        {"auth_jwtAuth", of(AuthTarget::jwtAuth(s("p"), s("eyJ.x.y"), StoreId(9))),
            expect(HttpMethod::post, "/kv/rest/auth/v1/jwt", {}, {},
                basicPlus({{"Client-Pod", s("p")}, {"Authorization", s("eyJ.x.y")}, {"Client-Id", s("9")}}))},
        {"auth_jwtAuth_tokenOnly", of(AuthTarget::jwtAuth(std::nullopt, s("t"), std::nullopt)),
            expect(HttpMethod::post, "/kv/rest/auth/v1/jwt", {}, {}, basicPlus({{"Authorization", s("t")}}))},
        {"auth_ascToken_plain", of(AuthTarget::ascToken(s("jane"), s("pw"))), get("kv/rest/auth/token/asc/jane/pw")},
        {"auth_ascToken_escaped", of(AuthTarget::ascToken(s("a/b c"), s("p?w#%"))),
            get("kv/rest/auth/token/asc/a%2Fb%20c/p%3Fw%23%25")},
        {"auth_ascToken_dots", of(AuthTarget::ascToken(s(".."), s("."))), get("kv/rest/auth/token/asc/%2E%2E/%2E")},
        {"auth_globalProfileConfig", of(AuthTarget::globalProfileConfig()), get("/kv/rest/auth/global-profile-config")},
        {"auth_samlCompanies", of(AuthTarget::samlCompanies()), get("kv/rest/new/saml/companies")},
        {"auth_logout_tokenAlone", of(AuthTarget::logout(s("eyJ.x.y"))),
            expect(HttpMethod::get, "/kv/rest/auth/logout/", {}, {}, HttpHeaders{{s("Authorization"), s("eyJ.x.y")}})},
        {"pushLocale", of(PushLocaleTarget::pushLocale(s("zh-Han"))),
            expect(HttpMethod::put, "/kv/rest/new/user/pushLocale", {}, json(R"({"pushLocaleId":"zh-Han"})"))},
        {"restore_username", of(RestoreUsernamePasswordTarget::forgotLoginUsernameDetails(s("a@b.c"))),
            expect(HttpMethod::post, "/kv/rest/loginDetails/username", {}, form({{s("email"), s("a@b.c")}}))},
        {"restore_multistoreUsername", of(RestoreUsernamePasswordTarget::forgotLoginMultistoreUsername(s("a@b.c"), 4)),
            expect(HttpMethod::post, "/kv/rest/loginDetails/multistoreUsername", {},
                form({{s("email"), s("a@b.c")}, {s("storeId"), s("4")}}))},
        {"restore_multistoreUsernameByPhone",
            of(RestoreUsernamePasswordTarget::forgotLoginMultistoreUsernameByPhone(s("+1 555"), 4)),
            expect(HttpMethod::post, "/kv/rest/loginDetails/multistore-username-by-phone", {},
                form({{s("phone"), s("+1 555")}, {s("storeId"), s("4")}}))},
        {"restore_passwordByEmail", of(RestoreUsernamePasswordTarget::forgotLoginPasswordDetailsByEmail(s("jane"))),
            expect(HttpMethod::post, "/kv/rest/loginDetails/password", {{s("reset-method"), s("email")}},
                form({{s("username"), s("jane")}}))},
        {"restore_passwordByPhone", of(RestoreUsernamePasswordTarget::forgotLoginPasswordDetailsByPhone(s("jane"))),
            expect(HttpMethod::post, "/kv/rest/loginDetails/password", {{s("reset-method"), s("phone-number")}},
                form({{s("username"), s("jane")}}))},
        {"restore_multistoreInfo", of(RestoreUsernamePasswordTarget::multistoreInfo(s("a@b.c"))),
            get("/kv/rest/loginDetails/multistoreInfo", {{s("email"), s("a@b.c")}})},
        {"restore_multistoreInfoByPhone", of(RestoreUsernamePasswordTarget::multistoreInfoByPhone(s("555"))),
            get("/kv/rest/loginDetails/multistore-by-phone", {{s("phone"), s("555")}})},
        {"restore_userInfo", of(RestoreUsernamePasswordTarget::userInfo(s("jane"))),
            get("/kv/rest/loginDetails/user-info", {{s("username"), s("jane")}})},
        {"client_employees_inactive", of(ClientTarget::employees(false)),
            get("/kv/rest/client/employees", {{s("active"), s("false")}})},
        {"client_employees_active", of(ClientTarget::employees(true)),
            get("/kv/rest/client/employees", {{s("active"), s("true")}})},
        {"client_jobs_none", of(ClientTarget::jobs(std::nullopt)), get("/kv/rest/client/employee-jobs")},
        {"client_jobs_employee", of(ClientTarget::jobs(6)),
            get("/kv/rest/client/employee-jobs", {{s("employeeId"), s("6")}})},
        {"client_jobEffectiveDates", of(ClientTarget::jobEffectiveDates(s("a"), s("b"))),
            get("/kv/rest/client/job-effective-dates", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"client_updateBreak", of(ClientTarget::updateBreak(mapping)),
            expect(HttpMethod::put, "/kv/rest/client/break-rule-employee-mapping", {}, recordBody(mapping))},
        {"client_setBroadcastMessagesLastSeen",
            of(ClientTarget::setBroadcastMessagesLastSeen(s("2024-03-04T10:00:00Z"))),
            expect(HttpMethod::put, "/kv/rest/client/broadcast-messages/last-seen", {},
                RequestBody::raw("2024-03-04T10:00:00Z"))},
        {"client_scheduleConfig", of(ClientTarget::scheduleConfig()), get("/kv/rest/client/schedule-config")},
        {"client_info", of(ClientTarget::info()), get("/kv/rest/client/info")},
        {"client_permissions", of(ClientTarget::permissions()), get("/kv/rest/client/permissions")},
        {"client_settings", of(ClientTarget::settings()), get("/kv/rest/client/settings")},
        {"client_broadcastMessages", of(ClientTarget::broadcastMessages()), get("/kv/rest/client/broadcast-messages")},
        {"client_breakRuleSet", of(ClientTarget::breakRuleSet()), get("/kv/rest/client/break-rule-set")},
        {"client_breakRuleEmployeeMapping", of(ClientTarget::breakRuleEmployeeMapping()),
            get("/kv/rest/client/break-rule-employee-mapping")},
        {"client_specialPayTemplate", of(ClientTarget::specialPayTemplate()),
            get("/kv/rest/client/special-pay-template")},
        {"client_broadcastMessagesLastSeen", of(ClientTarget::broadcastMessagesLastSeen()),
            get("/kv/rest/client/broadcast-messages/last-seen")},
        {"employee_schedule", of(EmployeeTarget::schedule(5)), get("/kv/rest/employee/5/schedule")},
        {"employee_requireRegularSchedule", of(EmployeeTarget::requireRegularSchedule(ymd)),
            get("/kv/rest/employee/require-rs", {{s("weekStart"), ymd}})},
        {"employee_requireGFE", of(EmployeeTarget::requireGFE(ymd)),
            get("/kv/rest/employee/require-gfe", {{s("weekStart"), ymd}})},
        {"employee_stores", of(EmployeeTarget::stores()), get("/kv/rest/employee/stores")},
        {"employee_permissions", of(EmployeeTarget::permissions()), get("/kv/rest/employee/permissions")},
        {"employee_mobileModules", of(EmployeeTarget::mobileModules()), get("/kv/rest/employee/mobile-modules")},
        {"employee_preloadCount", of(EmployeeTarget::preloadCount()), get("/kv/rest/employee/preload-count")},
        {"employee_voluntaryStandbyList", of(EmployeeTarget::voluntaryStandbyList()),
            get("/kv/rest/employee/voluntary-standby-list")},
        {"employee_hiddenPeers", of(EmployeeTarget::hiddenPeers()), get("/kv/rest/employee/hidden-peers")},
        {"employee_scheduleInactivation", of(EmployeeTarget::scheduleInactivation()),
            get("/kv/rest/employee/schedule-inactivation")},
        {"userProfile_loginSetup", of(UserProfileTarget::loginSetup(setup)),
            expect(HttpMethod::post, "kv/rest/new/userprofile/loginSetup", {{s("version"), s("1")}},
                RequestBody::raw(json::encode(setup)), jsonHeaders)},
        {"userProfile_updateCeredentials", of(UserProfileTarget::updateCeredentials(s("jane"), s("s3cret"))),
            expect(HttpMethod::post, "kv/rest/new/userprofile/credentials", {},
                json(R"({"username":"jane","password":"s3cret"})"), jsonHeaders)},
        {"userProfile_approveImage", of(UserProfileTarget::approveImage(4)),
            expect(HttpMethod::get, "kv/rest/new/userprofile/approveImage/4", {}, {}, jsonHeaders)},
        {"userProfile_denyImage", of(UserProfileTarget::denyImage(4)),
            expect(HttpMethod::get, "kv/rest/new/userprofile/denyImage/4", {}, {}, jsonHeaders)},
        {"userProfile_securityQuestions", of(UserProfileTarget::securityQuestions()),
            expect(HttpMethod::get, "/kv/rest/new/userprofile/securityQuestions", {}, {}, jsonHeaders)},
        {"userProfile_securityQuestionsAndAnswers", of(UserProfileTarget::securityQuestionsAndAnswers()),
            expect(HttpMethod::get, "/kv/rest/new/userprofile/securityQuestionsAndAnswers", {}, {}, jsonHeaders)},
        {"userProfile_userProfile", of(UserProfileTarget::userProfile()),
            expect(HttpMethod::get, "kv/rest/new/userprofile/profile", {}, {}, jsonHeaders)},
    };
}

std::vector<TargetCase> otherCases()
{
    auto standby = std::make_shared<VoluntaryStandbyListDTO>();
    standby->id = -1;
    standby->employeeId = 5;
    standby->optIn = true;
    const std::shared_ptr<const VoluntaryStandbyListDTO> entry = standby;
    const HttpHeaders jsonHeaders = basicPlus({{"Content-Type", s("application/json")}});
    ContactCreateAndEditDTO contact;
    contact.id = 12;
    contact.firstName = s("Ann");
    ContactCreateAndEditDTO newContact;
    newContact.firstName = s("Bo");
    return {
        {"preferences_showHide", of(PreferencesTarget::showHidePreferences(5)),
            get("kv/rest/new/userprofile/getProfileShowHidePreferences/5")},
        {"preferences_setShowHide_true", of(PreferencesTarget::setShowHidePreferences(5, 9, true)),
            get("kv/rest/new/userprofile/setProfileShowHidePreference/5/9/true")},
        {"preferences_setShowHide_false", of(PreferencesTarget::setShowHidePreferences(5, 9, false)),
            get("kv/rest/new/userprofile/setProfileShowHidePreference/5/9/false")},
        {"preferences_push", of(PreferencesTarget::pushPreferences({{9, false}, {5, true}})),
            expect(HttpMethod::post, "kv/rest/preferences/push", {}, json(R"({"5":true,"9":false})"))},
        {"preferences_push_empty", of(PreferencesTarget::pushPreferences({})),
            expect(HttpMethod::post, "kv/rest/preferences/push", {}, json("{}"))},
        {"preferences_email", of(PreferencesTarget::emailPreferences({{-1, true}})),
            expect(HttpMethod::post, "kv/rest/preferences/email", {}, json(R"({"-1":true})"))},
        {"preferences_preferences", of(PreferencesTarget::preferences()), get("kv/rest/preferences")},
        {"contact_create", of(ContactTarget::createContact(newContact)),
            expect(HttpMethod::post, "kv/rest/qtl/contact", {}, recordBody(newContact))},
        {"contact_save", of(ContactTarget::saveContactChanges(contact)),
            expect(HttpMethod::put, "kv/rest/qtl/contact/12", {}, recordBody(contact))},
        {"contact_save_withoutId", of(ContactTarget::saveContactChanges(newContact)),
            expect(HttpMethod::put, "kv/rest/qtl/contact/0", {}, recordBody(newContact))},
        {"contact_delete", of(ContactTarget::deleteContact(12)), expect(HttpMethod::delete_, "kv/rest/qtl/contact/12")},
        {"contact_contacts", of(ContactTarget::contacts()), get("kv/rest/qtl/contact")},
        {"library_attachmentURL", of(LibraryTarget::attachmentURL(s("doc-7"), s("k&=1"))),
            get("/kv/rest/qtl/library/doc-7/view", {{s("key"), s("k&=1")}})},
        {"library_library", of(LibraryTarget::library()), get("/kv/rest/qtl/library")},
        {"ewa_bannerInfo", of(EWATarget::bannerInfo()), get("/kv/rest/ewa/banner-info")},
        {"preConsent_currentDayConsents", of(PreConsentTarget::currentDayConsents()),
            get("kv/rest/new/preConsent/current-day-consents")},
        {"standby_update", of(VoluntaryStandByTarget::update(entry)),
            expect(HttpMethod::post, "/kv/rest/voluntary-standby-list", {}, recordBody(entry), jsonHeaders)},
        {"standby_value", of(VoluntaryStandByTarget::value()),
            expect(HttpMethod::get, "/kv/rest/voluntary-standby-list", {}, {}, jsonHeaders)},
        {"wellness_assessmentResult", of(WellnessSurveyTarget::assessmentResult(s("a"), s("b"))),
            get("/kv/rest/wellness-survey/assessment-result", {{s("start"), s("a")}, {s("end"), s("b")}})},
        {"wellness_noConsentGiven", of(WellnessSurveyTarget::noConsentGiven()),
            get("/kv/rest/wellness-survey/no-consent-given")},
    };
}

std::vector<TargetCase> allCases()
{
    std::vector<TargetCase> all;
    for (auto part : {shiftsCases(), schedulingAndTradeCases(), absenceCases(), accountCases(), otherCases()})
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TargetTable : public testing::TestWithParam<TargetCase> {};

TEST_P(TargetTable, DescribesTheWireRequest)
{
    const TargetCase &c = GetParam();
    EXPECT_EQ(c.build(testBasicHeaders()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AllTargets, TargetTable, testing::ValuesIn(allCases()),
    [](const testing::TestParamInfo<TargetCase> &info) { return std::string(info.param.name); });

} // namespace
