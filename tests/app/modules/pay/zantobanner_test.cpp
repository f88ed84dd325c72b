// The pay-card banner: the countdown of an offer, each flow's sentence, button and tap, the detail sheet's
// tiles per flow, the hand-off of the onboarding token to the companion app and the sheet's analytics.
#include "pay/zantoapplinker.h"
#include "pay/zantobanner.h"
#include "pay/zantobannerenvironment.h"
#include "pay/zantodetail.h"

#include "dto/calendar/storeformatters.h"
#include "mobilecore/session/inmemorykeychainbackend.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"

#include <QCoro/QCoroTask>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

using Flow = ZantoOrganizationConfigDTO::FlowType;

/** The banner's screen: counts the sheets it was asked for and shows no failure. */
class CountingZantoBannerEnvironment final : public ZantoBannerEnvironment {
public:
    // The configuration is dropped, so a test can tell that a sheet was asked for but not which
    // flow it was for.
    void showDetail(ZantoOrganizationConfigDTO) override { ++sheets; }
    void showFailure(QString) override {}

    int sheets = 0;
};

// The expiry strings in these tests carry no offset, so this zone alone fixes the instant they
// mean. zantoNow is read in the same zone, which keeps the differences between the two exact.
const QString zantoTestZone = u"America/New_York"_s;

// The offer is 15000 with two decimals, shown as $150, and it expires exactly 48 hours after
// zantoNow, which is where "2 more days" in the expected texts comes from. Moving either date
// changes those texts. Without the offer, ewa stays unset, which is a different case from an offer
// whose amount is missing.
ZantoOrganizationConfigDTO zantoConfig(Flow flow, bool withOffer = true)
{
    ZantoOrganizationConfigDTO config;
    // The state is kept as raw text, not as the enum, so a test can also put in a value that no
    // flow has.
    config.state = ZantoOrganizationConfigDTO::flowTypeRawValue(flow);
    if (withOffer)
        config.ewa = ZantoOrganizationConfigDTO::EWAProgramStatus(
            true, true, std::make_shared<MoneyDTO>(15000, 2, u"USD"_s), u"2026-12-20T12:00:00"_s);
    config.invitationCode = u"HARB26"_s;
    config.onboardingToken = u"onb-7f3a9c"_s;
    return config;
}

// A fixed clock keeps the countdown texts independent of the day the tests run. The parse result
// is dereferenced unchecked, so the literal has to stay in the formatter's date and time form.
Instant zantoNow()
{
    return *iso8601DateTimeWithoutZ(zantoTestZone).date(u"2026-12-18T12:00:00"_s);
}

// Both overloads append to the same list and the properties are dropped, so comparing the list
// checks which events were logged and in which order, but not what they carried.
class RecordingAnalytics final : public AnalyticsLoggerProtocol {
public:
    std::vector<AnalyticsEvent> events;
    void log(AnalyticsEvent event) override { events.push_back(event); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &) override { events.push_back(event); }
};

// Drives the event loop until the linker's work has ended.
template <class T> T zantoAwait(QCoro::Task<T> task)
{
    std::optional<T> out;
    // The task and the result pointer are passed as parameters instead of being captured:
    // parameters are kept in the coroutine's frame, whereas captures would live in the lambda
    // object, a temporary that is gone once this statement ends, while the coroutine may still be
    // suspended.
    auto run = [](QCoro::Task<T> t, std::optional<T> *result) -> QCoro::Task<void> {
        T value = co_await std::move(t);
        result->emplace(std::move(value));
    }(std::move(task), &out);
    // This has to be an EXPECT, since the ASSERT macros return without a value and cannot be used
    // in a function that returns T.
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.has_value(); }, 5000));
    // After a timeout the caller gets a default T, so T must be default constructible. For an
    // optional link that looks like "nothing opened", but the expectation above has already failed
    // the test by then.
    return out.value_or(T{});
}

TEST(ZantoCountdown, LargestWholeUnitLeft)
{
    struct Case {
        double secondsLeft;
        QString text;
    };
    // The cases sit around the unit borders and show that the remainder is cut off, not rounded:
    // 25 hours give 1 day, 23 hours 59 minutes give 23 hours, and 3570 seconds give 59 minutes.
    // One of a unit takes the singular, and an offer that ends now or has ended gives no text.
    const std::vector<Case> cases{
        {50 * 3600, u"2 more days"_s},
        {25 * 3600, u"1 more day"_s},
        {23 * 3600 + 59 * 60, u"23 more hours"_s},
        {90 * 60, u"1 more hour"_s},
        {59 * 60 + 30, u"59 more minutes"_s},
        {70, u"1 more minute"_s},
        {40, u"40 more seconds"_s},
        {1, u"1 more second"_s},
        {0, QString()},
        {-60, QString()},
    };
    const DateFormatter storeTime = iso8601DateTimeWithoutZ(zantoTestZone);
    for (const Case &c : cases) {
        // The expiry is written by the same kind of formatter that reads it back, so 70 seconds
        // left becomes 12:01:10 on the day of zantoNow.
        const QString expiry = storeTime.string(zantoNow().addingSeconds(c.secondsLeft));
        EXPECT_EQ(zantoOfferAvailableFor(expiry, zantoNow(), zantoTestZone), c.text) << c.secondsLeft;
    }
    // A missing expiry, a date without a time and plain words all end like an expired offer, with
    // an empty text instead of an error.
    EXPECT_EQ(zantoOfferAvailableFor(std::nullopt, zantoNow(), zantoTestZone), QString());
    EXPECT_EQ(zantoOfferAvailableFor(u"2026-12-20"_s, zantoNow(), zantoTestZone), QString());
    EXPECT_EQ(zantoOfferAvailableFor(u"soon"_s, zantoNow(), zantoTestZone), QString());
}

TEST(ZantoBanner, EachFlowGivesItsTextLabelAndTap)
{
    struct Case {
        Flow flow;
        QString text;
        QString label;
        ZantoBannerAction action;
    };
    const QString learn = u"Learn More"_s;
    const QString open = u"Open Zanto"_s;
    const std::vector<Case> cases{
        {Flow::noBanner, QString(), QString(), ZantoBannerAction::none},
        {Flow::notLinkedEwaOnly, u"$150 available to you now! Get paid before payday by signing up for Zanto."_s, learn,
            ZantoBannerAction::learnMore},
        {Flow::linkedEwaNoZantoCard,
            u"$150 available for 2 more days. Apply for a Zanto Visa® Card and set up direct deposit to enjoy fee free wage draws!"_s,
            open, ZantoBannerAction::openZanto},
        {Flow::linkedEwaZantoCard,
            u"$150 available for 2 more days. Direct deposit your pay to a Zanto Visa® Card to enjoy fee free wage draws!"_s,
            open, ZantoBannerAction::openZanto},
        {Flow::notLinkedTpoOnly, u"Sign up for digital tip pay out! Get paid before payday with Zanto."_s, learn,
            ZantoBannerAction::learnMore},
        {Flow::notLinkedEwaTpo,
            u"Access $150 in earned wages now or sign up for digital tip payout. Get paid before payday with Zanto."_s,
            learn, ZantoBannerAction::learnMore},
        {Flow::zantoCardOffering,
            u"Apply for a Zanto Visa® Card and setup direct deposit to get paid up to two days early"_s, learn,
            ZantoBannerAction::learnMore},
        {Flow::directDepositOffering,
            u"Setup direct deposit to your Zanto Visa® Card to save on processing paychecks."_s, open,
            ZantoBannerAction::openZanto},
        {Flow::linkedEwaOffer, u"$150 available for 2 more days."_s, open, ZantoBannerAction::openZanto},
    };
    for (const Case &c : cases) {
        // Text, label and action are compared as one value, so a flow with the right sentence but
        // the wrong tap fails too.
        const ZantoBannerContent content = zantoBannerContent(zantoConfig(c.flow), zantoNow(), zantoTestZone);
        EXPECT_EQ(content, (ZantoBannerContent{c.text, c.label, c.action})) << content.bannerText.toStdString();
    }
    // Without the earned-wage status the amount reads $0 and the time left is empty.
    EXPECT_EQ(zantoBannerContent(zantoConfig(Flow::linkedEwaOffer, false), zantoNow(), zantoTestZone).bannerText,
        u"$0 available for ."_s);
    // Here the earned-wage status exists and only its amount is gone, a separate path from the
    // configuration above that has no status at all. Both read $0.
    ZantoOrganizationConfigDTO noAmount = zantoConfig(Flow::linkedEwaOffer);
    noAmount.ewa->offerAmount.reset();
    EXPECT_EQ(zantoOfferValue(noAmount), u"$0"_s) << "an earned-wage status without an amount";
    ZantoOrganizationConfigDTO unknown = zantoConfig(Flow::linkedEwaOffer);
    // The raw value is matched with its case, so the lower-case spelling of a real flow counts as
    // unknown and the banner offers no action.
    unknown.state = u"linked_ewa_offer"_s;
    EXPECT_EQ(zantoBannerContent(unknown, zantoNow(), zantoTestZone).action, ZantoBannerAction::none);
}

TEST(ZantoDetail, TilesFollowTheFlow)
{
    const ZantoDetailTiles ewa = ZantoDetailTiles::forConfig(zantoConfig(Flow::notLinkedEwaOnly));
    EXPECT_TRUE(ewa.earnedWages && !ewa.tipPayOut && ewa.directDeposit && !ewa.cardTipLine && !ewa.cardBankFootnote);
    EXPECT_EQ(ewa.offerAmount, u"$150"_s);
    EXPECT_EQ(ewa.invitationLine, u"Invitation code: HARB26"_s);
    // The footnote under direct deposit depends on the flow: the bank's text here, the early-pay
    // text for the card offering further down.
    EXPECT_EQ(ewa.directDepositFootnote, zantoBankFootnote());

    const ZantoDetailTiles tips = ZantoDetailTiles::forConfig(zantoConfig(Flow::notLinkedTpoOnly));
    EXPECT_TRUE(
        !tips.earnedWages && tips.tipPayOut && !tips.directDeposit && tips.cardTipLine && tips.cardBankFootnote);

    const ZantoDetailTiles both = ZantoDetailTiles::forConfig(zantoConfig(Flow::notLinkedEwaTpo));
    EXPECT_TRUE(both.earnedWages && both.tipPayOut && both.amountTilesInRow && both.cardTipLine);
    EXPECT_FALSE(both.cardBankFootnote);
    // An ASSERT, because the next line indexes the second paragraph and must not run on a shorter
    // list.
    ASSERT_EQ(both.introduction.size(), 2);
    EXPECT_TRUE(both.introduction[1].endsWith(u"choose the service that suits you best."_s));

    const ZantoDetailTiles card = ZantoDetailTiles::forConfig(zantoConfig(Flow::zantoCardOffering));
    EXPECT_TRUE(!card.earnedWages && !card.tipPayOut && card.card && card.directDeposit);
    EXPECT_EQ(card.introduction.size(), 1);
    EXPECT_TRUE(card.directDepositFootnote.startsWith(u"¹ For you to be paid early"_s));

    // An offer without an amount leaves the amount line out; an empty code still shows its line.
    ZantoOrganizationConfigDTO bare = zantoConfig(Flow::notLinkedEwaOnly, false);
    bare.invitationCode = QString();
    const ZantoDetailTiles bareTiles = ZantoDetailTiles::forConfig(bare);
    // For this same configuration the banner would fall back to $0, while the sheet keeps the
    // amount unset.
    EXPECT_FALSE(bareTiles.offerAmount);
    EXPECT_EQ(bareTiles.invitationLine, u"Invitation code: "_s);
    // A missing code is not the same as an empty one: unset removes the invitation line, empty
    // keeps it with nothing after the colon.
    bare.invitationCode.reset();
    EXPECT_FALSE(ZantoDetailTiles::forConfig(bare).invitationLine);

    // A flow that opens the app has no sheet of its own: the frame alone.
    const ZantoDetailTiles none = ZantoDetailTiles::forConfig(zantoConfig(Flow::linkedEwaOffer));
    EXPECT_TRUE(none.introduction.isEmpty() && !none.card && !none.invitation && !none.download);
}

class ZantoHandOff : public testing::Test {
protected:
    // Each linker made by linker() shares this backend, so a token stored by one call is still
    // there for the next one within a test. Every test gets a new fixture and so starts with an
    // empty store.
    std::shared_ptr<InMemoryKeychainBackend> keychain = std::make_shared<InMemoryKeychainBackend>();
    QList<QUrl> opened;
    // The schemes the pretend device can open. Taking one out plays a device without that app or
    // store.
    QList<QString> handled{u"zanto"_s, u"itms-apps"_s, u"https"_s};

    // The opener refuses a scheme before recording it, so opened lists only the links that were
    // accepted, not those that were tried. It captures the fixture, so a linker must not be used
    // after its test has ended.
    [[nodiscard]] std::shared_ptr<ZantoAppLinker> linker()
    {
        return std::make_shared<ZantoAppLinker>(keychain, [this](const QUrl &url) {
            if (!handled.contains(url.scheme()))
                return false;
            opened.append(url);
            return true;
        });
    }

    [[nodiscard]] std::optional<QByteArray> handedToken() const
    {
        const auto items = keychain->items();
        const auto found
            = items.find({u"M5N2P7Q4X9.com.kelvaro.zanto/com.kelvaro.zanto.shared"_s, u"zantoOnboardingToken"_s});
        // The optional is spelled out because nullopt and a plain byte array have no common type
        // for the conditional operator.
        return found == items.end() ? std::nullopt : std::optional<QByteArray>(found->second);
    }
};

TEST_F(ZantoHandOff, AndroidOpensOnlyThePlayStorePage)
{
    // The temporary linker lives until the end of the full statement, and the wait is part of it,
    // so the linker is still there while its coroutine runs.
    const auto link = zantoAwait(linker()->linkToZantoApp(zantoConfig(Flow::linkedEwaOffer), AppPlatform::android));
    EXPECT_EQ(link, zantoGooglePlayLink());
    EXPECT_EQ(opened, QList<QUrl>{zantoGooglePlayLink()});
    EXPECT_EQ(zantoGooglePlayLink().toString(), u"https://play.google.com/store/apps/details?id=com.kelvaro.zanto"_s);
    EXPECT_TRUE(keychain->items().empty());
}

TEST_F(ZantoHandOff, OwnPlatformHandsTheTokenOverThenOpensTheAppOrItsStorePage)
{
    EXPECT_EQ(
        zantoAwait(linker()->linkToZantoApp(zantoConfig(Flow::linkedEwaOffer), AppPlatform::iOS)), zantoAppLink());
    EXPECT_EQ(handedToken(), QByteArray("onb-7f3a9c"));
    EXPECT_EQ(opened, QList<QUrl>{zantoAppLink()});

    // Without the app the store page opens; a second token replaces the first.
    handled.removeAll(u"zanto"_s);
    // The first hand-off left its link in the list. Cleared, the list shows just what the second
    // one opened.
    opened.clear();
    ZantoOrganizationConfigDTO renewed = zantoConfig(Flow::linkedEwaOffer);
    renewed.onboardingToken = u"onb-second"_s;
    EXPECT_EQ(zantoAwait(linker()->linkToZantoApp(renewed, AppPlatform::iOS)), zantoAppStoreLink());
    // The refused attempt at the app's own link leaves no entry, so the store page stands alone
    // here.
    EXPECT_EQ(opened, QList<QUrl>{zantoAppStoreLink()});
    EXPECT_EQ(handedToken(), QByteArray("onb-second"));
    // One item after two hand-offs shows that the second token overwrote the first instead of
    // being stored beside it.
    EXPECT_EQ(keychain->items().size(), 1U);
    EXPECT_TRUE(zantoAppStoreLink().toString().startsWith(u"itms-apps://"_s));
    EXPECT_TRUE(zantoAppStoreLink().path().startsWith(u"/app/id"_s));

    // Nothing that opens either: the caller hears of it.
    handled.clear();
    EXPECT_FALSE(zantoAwait(linker()->linkToZantoApp(renewed, AppPlatform::iOS)));
}

TEST_F(ZantoHandOff, FailingKeychainOrNoTokenStillOpensTheApp)
{
    // The failure stays in force until it is lifted with nullopt below. Storing the token is best
    // effort: its error must not keep the user from the app.
    keychain->failAll(KeychainError(KeychainError::Kind::noBackend, u"no service"_s));
    EXPECT_EQ(
        zantoAwait(linker()->linkToZantoApp(zantoConfig(Flow::linkedEwaOffer), AppPlatform::iOS)), zantoAppLink());
    keychain->failAll(std::nullopt);
    ZantoOrganizationConfigDTO tokenless = zantoConfig(Flow::linkedEwaOffer);
    tokenless.onboardingToken.reset();
    EXPECT_EQ(zantoAwait(linker()->linkToZantoApp(tokenless, AppPlatform::iOS)), zantoAppLink());
    // Empty after both calls: the failed write left nothing behind, and a missing token is not
    // stored as an empty item.
    EXPECT_TRUE(keychain->items().empty());
}

TEST_F(ZantoHandOff, SheetReportsItsCloseUnlessTheUserWentToTheAppStore)
{
    const auto analytics = std::make_shared<RecordingAnalytics>();
    int dismissed = 0;
    // Each call builds a fresh view model with its own linker, while the recorder, the dismiss
    // counter and the list of opened links are shared. That is why the events are cleared between
    // the parts of this test.
    const auto sheet = [&] {
        return std::make_unique<ZantoBannerDetailViewModel>(zantoConfig(Flow::notLinkedEwaOnly),
            ZantoBannerDetailViewModel::Dependencies{analytics, linker(), [&] { ++dismissed; }});
    };
    auto playOnly = sheet();
    playOnly->playStoreTapped();
    // Going to the Play Store does not count as having left for the app, so closing is still
    // reported, and the tap itself adds no event.
    EXPECT_FALSE(playOnly->wasLinkedToApp());
    playOnly->close();
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{AnalyticsEvent::closeZantoLearnMore});

    analytics->events.clear();
    auto appStore = sheet();
    appStore->appStoreTapped();
    // This holds right after the tap, without waiting for the link to open. The close that follows
    // at once relies on it to leave out its own event.
    EXPECT_TRUE(appStore->wasLinkedToApp());
    appStore->close();
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{AnalyticsEvent::downloadZantoAppStore});
    // Both sheets were dismissed, so the flag only silences the close event and does not stop the
    // closing.
    EXPECT_EQ(dismissed, 2);

    // The banner's tap: "Learn More" logs and opens the sheet, "Open Zanto" logs nothing.
    analytics->events.clear();
    const auto banner = std::make_shared<CountingZantoBannerEnvironment>();
    const int &sheets = banner->sheets;
    ZantoBannerActions actions({analytics, linker(), banner});
    // The three taps cover the three actions in turn: learn more, open the app, and none. Only the
    // first may add a sheet or an event.
    actions.tapped(zantoConfig(Flow::notLinkedEwaOnly));
    actions.tapped(zantoConfig(Flow::linkedEwaOffer));
    actions.tapped(zantoConfig(Flow::noBanner));
    EXPECT_EQ(sheets, 1);
    EXPECT_EQ(analytics->events, std::vector<AnalyticsEvent>{AnalyticsEvent::viewZantoBanner});
    // The tap returns no task to await, so the test polls the opened links while the event loop
    // runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.contains(zantoAppLink()); }, 5000));
}

} // namespace
} // namespace kv
