#include "servicecalls.h"

#include "services/kvmessagingservice.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::test;

namespace {

using Messages = KVMessagingService;

std::map<QByteArray, QByteArray> messageForm()
{
    return olderSession({{"Content-type", "application/x-www-form-urlencoded"}});
}

class MessagingCalls : public testing::TestWithParam<ServiceCallCase> {
protected:
    MessagingCalls() { testserver::registerMessageRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_P(MessagingCalls, SendWhatTheServerExpects)
{
    runServiceCall(h, GetParam());
}

INSTANTIATE_TEST_SUITE_P(All, MessagingCalls,
    testing::Values(
        ServiceCallCase{"search_is_one_encoded_segment",
            [](auto &c) { return Messages(c).getMessageFolder(MessageFolder::trash, 0, u"late shift"_s, 100); }, "GET",
            "/kv/rest/message/getmessages/2/0/late%20shift/100", "", olderSession(), {"Version"}},
        ServiceCallCase{"no_search_term_is_the_null_segment",
            [](auto &c) { return Messages(c).getMessageFolder(MessageFolder::inbox, 0, std::nullopt, 10); }, "GET",
            "/kv/rest/message/getmessages/0/0/(null)/10", "", olderSession(), {"Version"}},
        ServiceCallCase{"an_empty_term_leaves_the_segment_empty_and_pages_by_time",
            [](auto &c) { return Messages(c).getMessageFolder(MessageFolder::sent, 1720611000000, u""_s, 100); }, "GET",
            "/kv/rest/message/getmessages/1/1720611000000//100", "", olderSession()},
        ServiceCallCase{"a_slash_in_the_term_does_not_split_the_path",
            [](auto &c) { return Messages(c).getMessageFolder(MessageFolder::inbox, 0, u"8/1 & more"_s, 100); }, "GET",
            "/kv/rest/message/getmessages/0/0/8%2F1%20&%20more/100", "", olderSession()},
        ServiceCallCase{"single_message", [](auto &c) { return Messages(c).getSingleMessage(u"9101"_s); }, "GET",
            "/kv/rest/message/getsingle/9101/", "", olderSession(), {"Version"}},
        ServiceCallCase{"status_has_no_trailing_slash",
            [](auto &c) { return Messages(c).statusMessage(u"9102"_s, MessageStatus::opened); }, "GET",
            "/kv/rest/message/status/9102/3001", "", olderSession()},
        ServiceCallCase{"change_status_of_several",
            [](auto &c) {
                return Messages(c).changeStatusOfMessages({u"5"_s, u"6"_s, u"7"_s}, MessageStatus::deleted);
            },
            "GET", "/kv/rest/message/changestatusofmessages/5,6,7/3002/", "", olderSession()},
        ServiceCallCase{"delete", [](auto &c) { return Messages(c).deleteMessage(u"9201"_s); }, "GET",
            "/kv/rest/message/delete/9201/", "", olderSession()},
        ServiceCallCase{"a_new_message_has_no_reply_field",
            [](auto &c) {
                return Messages(c).sendMessageTo(
                    {u"31"_s, u"32"_s}, u"Fri & Sat cover"_s, u"Can you?"_s, 1, std::nullopt);
            },
            "POST", "/kv/rest/message/sendMessage/", "", messageForm(), {"Version"},
            QByteArray("body=Can+you%3F&recips=31%2C32&subject=Fri+%26+Sat+cover&type=1")},
        ServiceCallCase{"a_reply_carries_reply_to",
            [](auto &c) { return Messages(c).sendMessageTo({u"31"_s}, u"Re: cover"_s, u"Yes"_s, 0, u"9101"_s); },
            "POST", "/kv/rest/message/sendMessage/", "", messageForm(), {},
            QByteArray("body=Yes&recips=31&replyTo=9101&subject=Re%3A+cover&type=0")}),
    [](const auto &info) { return std::string(info.param.name); });

class KVMessagingServiceTest : public testing::Test {
protected:
    KVMessagingServiceTest() { testserver::registerMessageRoutes(h.server); }
    OlderRoadHarness h;
};

TEST_F(KVMessagingServiceTest, TheServersVerdictReachesTheCallerAsItsEnvelope)
{
    h.signIn();
    struct Case {
        const char *name;
        std::function<QCoro::Task<RawAnswer>(const Messages &)> call;
        QByteArray expected;
    };
    const std::vector<Case> cases{
        {"the inbox", [](const Messages &s) { return s.getMessageFolder(MessageFolder::inbox, 0, std::nullopt, 100); },
            "<messageId>9102</messageId>"},
        {"a search that finds the message",
            [](const Messages &s) { return s.getMessageFolder(MessageFolder::inbox, 0, u"LATE SHIFT"_s, 100); },
            "<messageId>9101</messageId>"},
        {"a search that finds nothing",
            [](const Messages &s) { return s.getMessageFolder(MessageFolder::inbox, 0, u"payroll"_s, 100); },
            "<success>true</success>\n</envelope>"},
        {"a message body", [](const Messages &s) { return s.getSingleMessage(u"9101"_s); }, "<body>Can anyone"},
        {"a gone message", [](const Messages &s) { return s.getSingleMessage(u"404"_s); },
            "<error>The message no longer exists.</error>"},
        {"an id that tries to leave its segment", [](const Messages &s) { return s.deleteMessage(u"../9101"_s); },
            "<success>false</success>"},
        {"one gone message among several",
            [](const Messages &s) {
                return s.changeStatusOfMessages({u"9101"_s, u"77"_s}, MessageStatus::deleted);
            },
            "<success>false</success>"},
        {"a reply to a gone message",
            [](const Messages &s) { return s.sendMessageTo({u"31"_s}, u"Re"_s, u"ok"_s, 0, u"8"_s); },
            "<success>false</success>"},
    };
    const Messages service(h.context);
    for (const Case &c : cases) {
        const RawAnswer answer = await(c.call(service));
        ASSERT_FALSE(answer.error) << c.name;
        ASSERT_TRUE(answer.response) << c.name;
        EXPECT_EQ(answer.response->statusCode, 200) << c.name;
        EXPECT_TRUE(answer.data.value_or(QByteArray()).contains(c.expected))
            << c.name << ": " << answer.data.value_or(QByteArray()).constData();
    }
}

} // namespace
