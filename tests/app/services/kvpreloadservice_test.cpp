#include "servicecalls.h"

#include "models/preloadparser.h"
#include "services/kvpreloadservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using PreloadService = KVPreloadService;

class PreloadCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    OlderRoadHarness h;
};

TEST_P(PreloadCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, PreloadCalls,
    testing::Values(ServiceCallCase{"preloads", [](auto &c) { return PreloadService(c).preloads(); }, "GET",
                        "/kv/rest/preload/employee/v2", "", olderSession()},
        ServiceCallCase{"viewed", [](auto &c) { return PreloadService(c).markPreloadAsViewed(12); }, "GET",
            "/kv/rest/preload/employee/viewed/12", "", olderSession()},
        ServiceCallCase{"logo", [](auto &c) { return PreloadService(c).logoPath(u"/images/logo.png"_s); }, "GET",
            "/kv/images/logo.png", "", {{"Client-Pod", "pod-7"}}, {"Authorization", "Content-type"}},
        ServiceCallCase{"page", [](auto &c) { return PreloadService(c).mlurvanePath(u"safety.jsp"_s); }, "GET",
            "/kv/jsp/preload/mlurvane/safety.jsp", "", {}, {"Authorization", "Client-Pod"}}),
    [](const auto &info) { return std::string(info.param.name); });

class KVPreloadServiceTest : public testing::Test {
protected:
    OlderRoadHarness h;
};

TEST_F(KVPreloadServiceTest, ThePreloadAnswerReadsIntoPreloads)
{
    h.signIn();
    const RawAnswer answer = await(PreloadService(h.context).preloads());
    older::PreloadParser parser;
    parser.parse(*answer.data);
    EXPECT_TRUE(parser.success);
    EXPECT_EQ(parser.preloadArray.size(), 2u);
}

TEST_F(KVPreloadServiceTest, ImageRequestsAndAddresses)
{
    const QString server = h.sharedData->baseURLString();
    const PreloadService service(h.context);
    const auto signedOut = service.requestForLogoPath(u"/images/77.png"_s);
    ASSERT_TRUE(signedOut);
    EXPECT_EQ(signedOut->url.toString(), server + u"/kv/images/77.png"_s);
    EXPECT_TRUE(signedOut->headers.isEmpty()) << "no pod known: no header at all";

    h.signIn(u"tom.nopod"_s, u"Canal-7"_s);
    EXPECT_TRUE(service.requestForLogoPath(u"/images/77.png"_s)->headers.isEmpty());
    const RawAnswer image = await(service.logoPath(u"/images/logo.png"_s));
    EXPECT_EQ(image.response->statusCode, 403) << "the image server wants a pod";

    EXPECT_EQ(service.urlForLogoPath(u"/images/1.png"_s)->toString(), server + u"/kv/images/1.png"_s);
    EXPECT_EQ(service.urlForMobileLurvanePath(u"a.jsp"_s)->toString(), server + u"/kv/jsp/preload/mlurvane/a.jsp"_s);
    EXPECT_EQ(service.urlForIPlanexPath(u"b.jsp"_s)->toString(), server + u"/kv/jsp/preload/iPlanex/b.jsp"_s);
    EXPECT_FALSE(service.urlForLogoPath(u"/images/a b%zz"_s)) << "no valid address";
    EXPECT_TRUE(await(service.logoPath(u"/images/%zz"_s)).error);
}

} // namespace
