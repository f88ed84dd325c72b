// Calls, texts and e-mails leave the app only as cleaned numbers and whole addresses; messaging loads the
// contacts first and asks for the terms once.

#include "shell/contacts/contactactionsservice.h"

#include "nocontactmessaging.h"
#include "shelltestsupport.h"

#include "kvkit/mobilecore/session/awaittask.h"
#include "kvkit/mobilecore/session/sessionharness.h"

#include "mobilecore/network/kvbasicerror.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv::test {
namespace {

/** Opens nothing; records what it was handed. */
class RecordingOpener final : public URLOpenerProtocol {
public:
    QStringList openableSchemes{u"tel"_s, u"sms"_s, u"mailto"_s, u"facetime"_s};
    QStringList opened;

    // Looks at the scheme alone, so a test picks which kinds of link the device can open by
    // replacing openableSchemes.
    bool canOpenURL(const QUrl &url) const override { return openableSchemes.contains(url.scheme()); }
    void open(const QUrl &url, const QVariantMap &options) override
    {
        EXPECT_TRUE(options.isEmpty());
        // The fully encoded form is recorded, so a character that needs percent-encoding would
        // show up in the compared text.
        opened << url.toString(QUrl::FullyEncoded);
    }
};

struct UrlCase {
    const char *name;
    enum class Action { call, text, email } action;
    std::optional<QString> input;
    QStringList openable;
    QStringList opened;
};

// Gtest finds this by argument-dependent lookup and prints the case name when a case fails.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const UrlCase &c, std::ostream *os)
{
    *os << c.name;
}

class ContactUrls : public testing::TestWithParam<UrlCase> {};

TEST_P(ContactUrls, OpenOnlyCleanedNumbersAndWholeAddresses)
{
    const UrlCase &c = GetParam();
    RecordingOpener opener;
    opener.openableSchemes = c.openable;
    auto defaults = freshDefaults(u"contacts-"_s + QLatin1String(c.name));
    ContactActionsService service(opener, std::make_shared<NoContactMessaging>(), *defaults);
    switch (c.action) {
    case UrlCase::Action::call:
        service.callPhone(c.input);
        break;
    case UrlCase::Action::text:
        service.sendSms(c.input);
        break;
    case UrlCase::Action::email:
        service.sendEmail(c.input);
        break;
    }
    // Comparing the whole list checks the number of opened links as well as their text; an empty
    // expected list means that nothing may be opened at all.
    EXPECT_EQ(opener.opened, c.opened);
}

using A = UrlCase::Action;
const QStringList everything{u"tel"_s, u"sms"_s, u"mailto"_s, u"facetime"_s};

// Call cleaning drops blanks, letters and dots but keeps digits, plus, hyphen and parentheses.
// "(555) 123-4567 ext. 8" becomes "(555)123-45678", the extension digit joining the number. "call
// me" cleans to nothing, so no link is opened. When tel cannot be opened, a call tries facetime,
// and with neither it does nothing; a text has no such fallback. An e-mail address is not cleaned:
// it matches as a whole or is refused, so "?cc=" cannot add a recipient.
INSTANTIATE_TEST_SUITE_P(Table, ContactUrls,
    testing::Values(UrlCase{"call_cleans", A::call, u"(555) 123-4567 ext. 8"_s, everything, {u"tel:(555)123-45678"_s}},
        UrlCase{"call_keeps_plus", A::call, u"+1 555.123.4567"_s, everything, {u"tel:+15551234567"_s}},
        UrlCase{"call_falls_back", A::call, u"555 1234"_s, {u"facetime"_s}, {u"facetime:5551234"_s}},
        UrlCase{"call_nowhere", A::call, u"555 1234"_s, {u"sms"_s}, {}},
        UrlCase{"call_no_number", A::call, std::nullopt, everything, {}},
        UrlCase{"call_only_letters", A::call, u"call me"_s, everything, {}},
        UrlCase{"text", A::text, u"555-1234"_s, everything, {u"sms:555-1234"_s}},
        UrlCase{"text_only_letters", A::text, u"abc"_s, everything, {}},
        UrlCase{"text_not_openable", A::text, u"555-1234"_s, {u"tel"_s}, {}},
        UrlCase{"email", A::email, u"ann.ng+shifts@elm-street.example.com"_s, everything,
            {u"mailto:ann.ng+shifts@elm-street.example.com"_s}},
        UrlCase{"email_one_letter_tld", A::email, u"ann@elm.c"_s, everything, {}},
        UrlCase{"email_two_at", A::email, u"ann@elm@street.com"_s, everything, {}},
        UrlCase{"email_trailing_text", A::email, u"ann@elm.com?cc=boss@elm.com"_s, everything, {}},
        UrlCase{"email_blank", A::email, u"ann ng@elm.com"_s, everything, {}},
        UrlCase{"email_none", A::email, std::nullopt, everything, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// Being a coroutine, it stores the rethrown exception in the task, and the caller meets it on
// co_await, not at the call of loadContacts(). The parameters are taken by value so that the
// coroutine frame owns them.
QCoro::Task<ContactActionsService::ContactsLoad> loadEnding(
    ContactActionsService::ContactsLoad outcome, std::exception_ptr failure)
{
    if (failure)
        std::rethrow_exception(failure);
    co_return outcome;
}

/** The messaging road over hand-set contacts and a user who answers the terms as told. */
class MessagingTest : public testing::Test {
protected:
    // The service reaches the fixture through a reference inside TestMessaging, so fields changed
    // after this call still steer the next send. It must not outlive the fixture.
    ContactActionsService makeService()
    {
        return ContactActionsService(opener, std::make_shared<TestMessaging>(*this), *defaults);
    }

    // Hands the test's contacts and the user's answers to the service, and records what it was asked.
    class TestMessaging final : public ContactMessagingEnvironment {
    public:
        explicit TestMessaging(MessagingTest &test) : t(test) {}

        bool hasContacts() override { return t.hasContacts; }
        QCoro::Task<ContactsLoad> loadContacts() override
        {
            ++t.loads;
            return loadEnding(t.outcome, t.failure);
        }
        void showError(std::exception_ptr e) override { t.errors.push_back(e); }
        void presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined) override
        {
            // The user's answer is given before this call returns, so awaiting sendMessageTask()
            // needs no later event to finish. Exactly one of the two callbacks runs.
            ++t.termsShown;
            (t.acceptTerms ? accepted : declined)();
        }
        void presentCompose(const QString &title, const QStringList &recipients) override
        {
            EXPECT_EQ(title, u"Compose"_s);
            t.composed << recipients;
        }

    private:
        MessagingTest &t;
    };

    RecordingOpener opener;
    // Named after the running test, so an acceptance written by one test is not looked up under
    // the name another test uses.
    std::unique_ptr<DefaultsStore> defaults
        = freshDefaults(QString::fromLatin1(testing::UnitTest::GetInstance()->current_test_info()->name()));
    bool hasContacts = true;
    ContactActionsService::ContactsLoad outcome = ContactActionsService::ContactsLoad::loaded;
    std::exception_ptr failure;
    bool acceptTerms = false;
    int loads = 0;
    int termsShown = 0;
    std::vector<std::exception_ptr> errors;
    QList<QStringList> composed;
};

TEST_F(MessagingTest, TheTermsComeFirstUntilAcceptedOnThisDevice)
{
    auto service = makeService();
    await(service.sendMessageTask(u"88"_s));
    EXPECT_EQ(termsShown, 1);
    EXPECT_TRUE(composed.isEmpty()) << "declined: no compose screen";
    acceptTerms = true;
    await(service.sendMessageTask(u"88"_s));
    // The first round declined and the second accepted, hence two showings. A refusal must
    // therefore not be stored as an answer.
    EXPECT_EQ(termsShown, 2) << "declining asks again next time";
    EXPECT_EQ(composed, QList<QStringList>({{u"88"_s}}));
    EXPECT_TRUE(defaults->value(u"TOUAccepted"_s).toBool());
    await(service.sendMessageTask(u"91"_s));
    EXPECT_EQ(termsShown, 2) << "accepted once, never asked again";
    EXPECT_EQ(composed.size(), 2);
    EXPECT_EQ(loads, 0) << "loaded contacts are not loaded again";
}

TEST_F(MessagingTest, ContactsAreLoadedFirstAndAFailedLoadShowsAnAlertInstead)
{
    // Accepted beforehand, because acceptTerms is false by default and the terms would otherwise
    // stop the compose screen this test waits for.
    defaults->setValue(u"TOUAccepted"_s, true);
    hasContacts = false;
    auto service = makeService();
    await(service.sendMessageTask(u"88"_s));
    // The fake load does not set hasContacts, so it stays false and the two later sends go through
    // the load again.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(composed.size(), 1);

    // This load ends without an exception yet brings no contacts. The service has to make up the
    // error itself, and the checks below expect the timeout message.
    outcome = ContactActionsService::ContactsLoad::nothingLoaded;
    await(service.sendMessageTask(u"88"_s));
    ASSERT_EQ(errors.size(), 1u);
    const auto timeout = basicErrorOf(errors[0]);
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->msg(), u"ErrorMsgTimeoutTitle"_s);
    EXPECT_EQ(timeout->title(), u"Error"_s);

    // The outcome is still nothingLoaded, but loadEnding() looks at failure first, so the load now
    // throws.
    failure = std::make_exception_ptr(KVBasicError::genericError(u"Down"_s, u"Error"_s, 503));
    await(service.sendMessageTask(u"88"_s));
    ASSERT_EQ(errors.size(), 2u);
    // Two exception_ptr values are equal only when they refer to the same exception object, so a
    // wrapped or rebuilt error would fail here.
    EXPECT_EQ(errors[1], failure) << "the load's own error is shown";
    EXPECT_EQ(composed.size(), 1) << "no compose screen after a failed load";
}

} // namespace
} // namespace kv::test
