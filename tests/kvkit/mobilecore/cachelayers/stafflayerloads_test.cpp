// The policy rule, file name, lifetime, empty answer, server error and offline refusal of every cached
// load of the store, employee, time-off, preferences, contacts, library, pay-card, security-question
// and wellness layers.

#include "cachelayertest.h"

#include "dto/account/zantoorganizationconfigdto.h"
#include "dto/calendar/storeformatters.h"
#include "dto/contacts/contactdto.h"
#include "dto/library/librarydocumentdto.h"
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/security/securityquestiondto.h"
#include "dto/timeoff/ptobalancecontainer.h"
#include "foundation/dateformatter.h"
#include "mobilecore/cachelayers/perrequestcache.h"

namespace kv::test {
namespace {

using testserver::Method;
using testserver::Request;
using testserver::Response;
using Load = std::function<std::exception_ptr(StaffLayers &, RefreshPolicy)>;

// Fixed instants of the wellness period; the layer writes them in the store zone.
const Instant periodStart = Instant::fromSecondsSince1970(1797379200); // 2026-12-16T00:00:00Z
// 2026-12-17T00:00:00Z, 86400 seconds after the start, so the period is one full day.
const Instant periodEnd = Instant::fromSecondsSince1970(1797465600);

// One row of the table below. The test body holds no layer-specific code: whatever differs between
// two loads has to be expressed here.
struct LoadCase {
    const char *name;
    // May hold a placeholder such as {employeeId}, because answerWith() has to register the same
    // pattern to replace the standing route.
    QString route; ///< the route's pattern, replaced for the empty and failing answers
    // Always concrete, such as .../balance/77, because requests are counted by the path that was
    // really asked for.
    QString path; ///< the path the request goes to
    // A function rather than a string: the table is built before a session exists, and the
    // wellness file name depends on the session's time zone. The test calls it once the fixture is
    // ready.
    std::function<QString(AuthCacheLayer &)> file;
    // In seconds. The test ages the file to 5 below this value and then to exactly this value, so
    // 300 is probed at 295 and 300, and 30 at 25 and 30.
    double lifeTime;
    // Runs the load to its end and gives back only its error, null on success; the loaded value is
    // dropped, which lets loads of different result types share one signature.
    Load load;
};

// For names that don't depend on the session. The lambda keeps the pointer, not a copy of the
// text, so pass string literals, which live as long as the program.
std::function<QString(AuthCacheLayer &)> named(const char *file)
{
    return [file](AuthCacheLayer &) { return QString::fromLatin1(file); };
}

// The key is made from the period as written in the store zone, not from the UTC instants. With a
// store six hours behind UTC, the start 2026-12-16T00:00:00Z enters the key as
// 2026-12-15T18:00:00. Formatting in another zone would give another file name, and the test would
// look for a file that isn't there.
QString wellnessFile(AuthCacheLayer &session)
{
    const DateFormatter f = iso8601DateTimeWithoutZ(session.clientTimeZoneName());
    return QStringLiteral("WellnessSurveyCacheLayer-WellnessAssessment-")
        + requestKey({f.string(periodStart), f.string(periodEnd)});
}

// The two days must stay the same as those passed by the client_job_dates row, since the file name
// is derived from them.
QString jobDatesFile(AuthCacheLayer &)
{
    return QStringLiteral("ClientCacheLayer-EmployeeJobsEffectiveDates-")
        + requestKey({QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20")});
}

// Each row becomes a test of its own. Two rows may share a path and still need different files:
// client_user_jobs and client_employee_jobs both ask for employee-jobs, but the second is kept
// under the employee's id, 77. Where a name carries an id or a key, the file, the path and the
// load call of the row have to agree on it.
const LoadCase staffLoadCases[] = {
    {"client_schedule_config", u"/kv/rest/client/schedule-config"_qs, u"/kv/rest/client/schedule-config"_qs,
        named("ClientCacheLayer-ScheduleConfig"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadScheduleConfig(p)); }},
    {"client_schedule_employees", u"/kv/rest/client/employees"_qs, u"/kv/rest/client/employees"_qs,
        named("ClientCacheLayer-ScheduleEmployees"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadScheduleEmployees(p)); }},
    {"client_user_jobs", u"/kv/rest/client/employee-jobs"_qs, u"/kv/rest/client/employee-jobs"_qs,
        named("ClientCacheLayer-UserJobs"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadUserJobs(p)); }},
    {"client_employee_jobs", u"/kv/rest/client/employee-jobs"_qs, u"/kv/rest/client/employee-jobs"_qs,
        named("ClientCacheLayer-IndividualUserJobs-77"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadUserJobs(77, p)); }},
    {"client_job_dates", u"/kv/rest/client/job-effective-dates"_qs, u"/kv/rest/client/job-effective-dates"_qs,
        jobDatesFile, 300,
        [](StaffLayers &l, RefreshPolicy p) {
            // Same days as in jobDatesFile(), or the expected file name no longer matches.
            return errorOf(
                l.client.loadUserJobsEffectiveDates(p, QStringLiteral("2026-12-14"), QStringLiteral("2026-12-20")));
        }},
    {"client_break_rule_set", u"/kv/rest/client/break-rule-set"_qs, u"/kv/rest/client/break-rule-set"_qs,
        named("ClientCacheLayer-BreakRuleSet"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadBreakRuleSet(p)); }},
    {"client_break_mapping", u"/kv/rest/client/break-rule-employee-mapping"_qs,
        u"/kv/rest/client/break-rule-employee-mapping"_qs, named("ClientCacheLayer-BreakRuleEmployeeMapping"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadBreakRuleSetEmpMapping(p)); }},
    {"client_special_pay", u"/kv/rest/client/special-pay-template"_qs, u"/kv/rest/client/special-pay-template"_qs,
        named("ClientCacheLayer-SpecialPayTemplate"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.client.loadSpecialPayTemplate(p)); }},
    {"employee_standby_list", u"/kv/rest/employee/voluntary-standby-list"_qs,
        u"/kv/rest/employee/voluntary-standby-list"_qs, named("EmployeeCacheLayer-VoluntaryStandbyList"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.employee.loadVoluntaryStandbyList(p)); }},
    {"employee_hidden_peers", u"/kv/rest/employee/hidden-peers"_qs, u"/kv/rest/employee/hidden-peers"_qs,
        named("EmployeeCacheLayer-HiddenPeers"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.employee.loadHiddenPeers(p)); }},
    {"employee_inactivation", u"/kv/rest/employee/schedule-inactivation"_qs,
        u"/kv/rest/employee/schedule-inactivation"_qs, named("EmployeeCacheLayer-ScheduleInactivation"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.employee.loadScheduleInactivation(p)); }},
    {"timeoff_balances", u"/kv/rest/timeoff/balance/{employeeId}"_qs, u"/kv/rest/timeoff/balance/77"_qs,
        named("TimeOffCacheLayer-ptoBalances-77"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.timeOff.ptoBalance(p, 77)); }},
    {"timeoff_types", u"/kv/rest/timeoff/types/{employeeId}"_qs, u"/kv/rest/timeoff/types/77"_qs,
        named("TimeOffCacheLayer-ptoReasonTypes-77"), 300,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.timeOff.ptoReasonTypes(p, 77)); }},
    {"preferences_push_email", u"/kv/rest/preferences"_qs, u"/kv/rest/preferences"_qs,
        named("PreferencesCacheLayer-pushEmailPreferences"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.preferences.getPushEmailPreferences(p)); }},
    {"preferences_show_hide", u"/kv/rest/new/userprofile/getProfileShowHidePreferences/{userId}"_qs,
        u"/kv/rest/new/userprofile/getProfileShowHidePreferences/77"_qs,
        named("PreferencesCacheLayer-showHidePreferences-77"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.preferences.getShowHidePreferences(p, 77)); }},
    {"contacts", u"/kv/rest/qtl/contact"_qs, u"/kv/rest/qtl/contact"_qs, named("ContactsCacheLayer-contacts"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.contacts.getContacts(p)); }},
    {"library", u"/kv/rest/qtl/library"_qs, u"/kv/rest/qtl/library"_qs, named("LibraryCacheLayer-documents"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.library.getDocuments(p)); }},
    {"ewa_banner", u"/kv/rest/ewa/banner-info"_qs, u"/kv/rest/ewa/banner-info"_qs,
        named("EWACacheLayer-ZantoOrganizationConfig"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.ewa.loadEwaBannerInfo(p)); }},
    {"security_questions", u"/kv/rest/new/userprofile/securityQuestions"_qs,
        u"/kv/rest/new/userprofile/securityQuestions"_qs, named("SecurityQuestionAnswerCacheLayer-question"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.security.getQuestions(p)); }},
    {"wellness_assessment", u"/kv/rest/wellness-survey/assessment-result"_qs,
        u"/kv/rest/wellness-survey/assessment-result"_qs, wellnessFile, 30,
        [](StaffLayers &l, RefreshPolicy p) {
            // Has to load the very period that wellnessFile() puts into the key.
            return errorOf(l.wellness.loadWellnessAssessment(p, periodStart, periodEnd));
        }},
    {"wellness_no_consent", u"/kv/rest/wellness-survey/no-consent-given"_qs,
        u"/kv/rest/wellness-survey/no-consent-given"_qs, named("WellnessSurveyCacheLayer-NoConsentGiven"), 30,
        [](StaffLayers &l, RefreshPolicy p) { return errorOf(l.wellness.loadWellnessAssessment(p)); }},
};

// Joins the cache layer fixture with one table row. GoogleTest builds a new fixture object for
// each row.
class CachedLoad : public CacheLayerTest, public testing::WithParamInterface<LoadCase> {
protected:
    // Replaces the row's route with a fixed answer. The response is captured by value, so every
    // later request gets the same one until the next call replaces it again.
    void answerWith(Response response)
    {
        harness.server.addRoute(
            Method::Get, GetParam().route, [response](const Request &) { return response; },
            testserver::TestServer::Access::Protected);
    }
};

// The steps build on each other and can't be reordered: the request count is cumulative (1, still
// 1, 2, 3), and each step starts from the file the one before it left behind.
TEST_P(CachedLoad, FollowsThePolicyAndKeepsTheFileOnFailure)
{
    const LoadCase &c = GetParam();
    StaffLayers layers(harness.network, harness.session);
    const QString file = c.file(*harness.session);
    // Counts afresh on each call, so it can be compared before and after a load.
    const auto asked = [&] { return harness.requestsTo(c.path); };

    // First load: the server answers and the answer becomes the file.
    ASSERT_EQ(c.load(layers, RefreshPolicy::reload), nullptr);
    // The file is written on the layer's queue and may not exist yet when the load returns.
    // Without this wait the check for the file would race with the write.
    layers.drain();
    EXPECT_EQ(asked(), 1);
    ASSERT_TRUE(QFileInfo::exists(filePath(file))) << file.toStdString();

    // Within the lifetime the cache answers; a reload asks again.
    age(file, c.lifeTime - 5);
    // At 295 of 300 seconds, or 25 of 30, the file still answers, so the count stays at 1. The 5
    // seconds of slack keep a slow run from crossing the limit.
    ASSERT_EQ(c.load(layers, RefreshPolicy::useCache), nullptr);
    EXPECT_EQ(asked(), 1);
    ASSERT_EQ(c.load(layers, RefreshPolicy::reload), nullptr);
    // The reload queues a new write. If it landed after the next age() call, the file would look
    // fresh again and the expiry step would be answered from the cache.
    layers.drain();
    EXPECT_EQ(asked(), 2);

    // An expired file is not an answer.
    age(file, c.lifeTime);
    // The same policy as above, but the file is now as old as its lifetime, which already counts
    // as expired. The load goes to the server and the count reaches 3.
    ASSERT_EQ(c.load(layers, RefreshPolicy::useCache), nullptr);
    layers.drain();
    EXPECT_EQ(asked(), 3);
    // Read after the drain, so these are the bytes of the third answer, against which the failing
    // loads are compared.
    const QByteArray stored = fileBytes(file);

    // An empty answer and a server failure leave the file as it was.
    answerWith(Response::empty());
    // The reload policy makes the load meet the empty answer even though a fresh file exists; the
    // caller gets an error instead of the older value.
    EXPECT_EQ(cacheableErrorOf(c.load(layers, RefreshPolicy::reload)), CacheableError::noContent);
    answerWith(Response::error(500, u"SERVER_ERROR"_qs, u"Try later"_qs));
    EXPECT_TRUE(basicErrorOf(c.load(layers, RefreshPolicy::reload)).has_value());
    // Lets any write queued by the two failed loads reach the disk first; otherwise the comparison
    // could pass merely because it ran too early.
    layers.drain();
    EXPECT_EQ(fileBytes(file), stored);

    // Offline: refused at once, even with a valid file.
    const auto before = asked();
    // The count is compared with a value taken just before, not with a fixed number, because the
    // two failing loads have asked the server as well.
    harness.setOnline(false);
    // The file was written moments ago by the third load, so online this call would be answered
    // from it. Offline the refusal comes before the cache is considered, and no request goes out.
    EXPECT_EQ(cacheableErrorOf(c.load(layers, RefreshPolicy::useCache)), CacheableError::noNetworkConnection);
    EXPECT_EQ(asked(), before);
}

// The row's name becomes the last part of the test name, so names must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Layers, CachedLoad, testing::ValuesIn(staffLoadCases), [](const auto &i) { return std::string(i.param.name); });

} // namespace
} // namespace kv::test
