// The older roads' failures as the kit's one error: each shape the older services throw or report.
#include "services/httproad.h"
#include "services/kvtimeoffandrequestsservice.h"
#include "services/kvwebserviceclient.h"
#include "services/olderroadfailure.h"

#include "models/envelope.h"
#include "models/kvmappedmodel.h"

#include "foundation/platformerror.h"
#include "mobilecore/network/kverr.h"

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// One failure and the three facts expected of the error made from it. The failure is a function,
// so the exception is created when the test runs and not when the cases are listed.
struct OlderFailureCase {
    // Becomes part of the gtest name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    std::function<std::exception_ptr()> failure;
    QString domain;
    int code;
    QString description;
};

// Makes a refusal that did get an HTTP answer, hence the null underlying error. Its own text, "The
// deny failed.", is expected in no case, so a conversion that fell back on it would be noticed.
std::exception_ptr olderRefusal(int status, QByteArray body)
{
    RoadResponse response;
    response.statusCode = status;
    return std::make_exception_ptr(KVWebServiceClientError(response, std::move(body), nullptr, u"The deny failed."_s));
}

const QString olderKitDomain = QString::fromLatin1(kvErrorDomain);
// The curly apostrophes are part of the compared text; straight ones would make the comparison
// fail.
const QString olderUnreadable = u"The data couldn’t be read because it isn’t in the correct format."_s;

class OlderRoadFailure : public testing::TestWithParam<OlderFailureCase> {};

TEST_P(OlderRoadFailure, BecomesTheKitsError)
{
    const OlderFailureCase &c = GetParam();
    const DomainError error = olderRoadError(c.failure());
    EXPECT_EQ(error.domain(), c.domain);
    EXPECT_EQ(error.code(), c.code);
    EXPECT_EQ(error.localizedDescription(), c.description);
}

// The refusals show the order of choice. A 409 whose body has an error text keeps 409 and that
// text, while a 500 with an HTML body gives up its status for unexpectedStatusCode.
INSTANTIATE_TEST_SUITE_P(Shapes, OlderRoadFailure,
    testing::Values(OlderFailureCase{"transfer_time_out_keeps_its_code",
                        [] { return urlTransferError(URLTransferError::timedOut, u"The request timed out."_s); },
                        QString::fromLatin1(urlTransferErrorDomain), -1001, u"The request timed out."_s},
        OlderFailureCase{"refusal_with_an_error_body_reads_the_servers_text",
            [] { return olderRefusal(409, R"({"error":"The shift is no longer available."})"); }, olderKitDomain, 409,
            u"The shift is no longer available."_s},
        OlderFailureCase{"refusal_without_a_body_is_the_unexpected_status",
            [] { return olderRefusal(500, "<html>oops</html>"); }, errorWith(KVErr::unexpectedStatusCode).domain(),
            int(KVErr::unexpectedStatusCode), errorWith(KVErr::unexpectedStatusCode).localizedDescription()},
        OlderFailureCase{"failure_below_http_is_the_transfers",
            [] {
                // An empty response marks a failure before any HTTP answer, so the underlying
                // error comes through with its code -1009 and its own text in place of "failed".
                return std::make_exception_ptr(KVWebServiceClientError(std::nullopt, {},
                    urlTransferError(URLTransferError::notConnectedToInternet, u"Offline."_s), u"failed"_s));
            },
            QString::fromLatin1(urlTransferErrorDomain), -1009, u"Offline."_s},
        OlderFailureCase{"unmappable_answer_is_unreadable",
            [] { return std::make_exception_ptr(older::MappingError(u"Shift"_s, u"no id"_s)); }, olderKitDomain, 0,
            olderUnreadable},
        OlderFailureCase{"batch_gives_its_first_failure",
            [] {
                // The second failure differs in domain, code and text, so picking it instead of
                // the first would give -1001 where 409 and "Locked." are expected.
                std::vector<RequestSetDeleteFailure> failures{{1, 7, olderRefusal(409, R"({"error":"Locked."})")},
                    {2, 8, urlTransferError(URLTransferError::timedOut, u"The request timed out."_s)}};
                return std::make_exception_ptr(RequestSetBatchError(std::move(failures), 3));
            },
            olderKitDomain, 409, u"Locked."_s}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(OlderRoadFailureRecords, KeepWhatTheOlderScreensRead)
{
    // Records are converted directly here, without an exception_ptr around them, and the alert
    // title has to survive in userInfo beside the code.
    const DomainError platform
        = olderRoadError(PlatformError{u"URLTransferErrorDomain"_s, -1001, u"Slow."_s, u"Time-out"_s});
    EXPECT_EQ(platform.code(), -1001);
    EXPECT_EQ(platform.userInfo().alertTitle, u"Time-out"_s);
    // The parser's own message and position are not shown to the user; the general unreadable text
    // replaces them.
    const DomainError xml = olderRoadError(older::XMLReadError{u"Premature end"_s, u"shift"_s, 3, 9});
    EXPECT_EQ(xml.localizedDescription(), olderUnreadable);
}

// Takes the failure by value, so that the coroutine frame owns it across the suspension.
QCoro::Task<int> olderRoadThrowing(std::exception_ptr failure)
{
    // Makes the failure arrive after a real suspension and not while the task is being started.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    std::rethrow_exception(failure);
}

TEST(OlderRoadFailureAdapter, MapsFailuresAndPassesCancellationOn)
{
    bool mapped = false;
    bool cancelled = false;
    // The flags come in as parameters, which are copied into the coroutine frame. Captures would
    // live in the closure, a temporary that is destroyed before waitFor resumes the coroutine.
    auto running = [](bool *mappedOut, bool *cancelledOut) -> QCoro::Task<void> {
        try {
            auto call = fromOlderRoad(olderRoadThrowing(olderRefusal(409, R"({"error":"Locked."})")));
            const int value = co_await std::move(call);
            (void)value;
        } catch (const DomainError &e) {
            *mappedOut = e.localizedDescription() == u"Locked."_s;
        }
        // Cancellation has to keep its type: turned into a DomainError, it would miss this handler
        // and cancelled would stay false.
        try {
            auto call = fromOlderRoad(olderRoadThrowing(std::make_exception_ptr(CancellationError())));
            const int value = co_await std::move(call);
            (void)value;
        } catch (const CancellationError &) {
            *cancelledOut = true;
        }
    }(&mapped, &cancelled);
    // Runs an event loop until the task ends, so both flags are final when they are checked and
    // outlive the pointers to them.
    QCoro::waitFor(std::move(running));
    EXPECT_TRUE(mapped);
    EXPECT_TRUE(cancelled);
}

} // namespace
} // namespace kv
