/*
 * Handles what follows a tap on the pay-card banner: either the detail sheet is shown or the user
 * is sent on to the companion app. The sheet's tiles are worked out once from the configuration's
 * flow and stay fixed for the life of its model. Banner and sheet share one route to the linker, a
 * detached coroutine that reports back only when nothing could be opened. Since that report may
 * come late, the banner's callback keeps its environment alive, while the sheet's callback checks
 * that its model still exists.
 */
#include "zantodetail.h"

#include "zantobannerenvironment.h"

#include "foundation/localized.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"
#include "uicomponents/alerts/alert.h"
#include "uicomponents/alerts/alertbutton.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The parameters are values kept in the coroutine's frame, so the linker and the callback last
// until the link has been tried, even if the caller lets go of them during the keychain write.
QCoro::Task<void> runZantoLink(std::shared_ptr<ZantoAppLinker> linker, ZantoOrganizationConfigDTO config,
    AppPlatform platform, std::function<void(QString)> showFailure)
{
    auto link = linker->linkToZantoApp(std::move(config), platform);
    const std::optional<QUrl> opened = co_await std::move(link);
    // Success is silent; an empty callback means the failure is dropped.
    if (!opened && showFailure)
        showFailure(localized("Zanto could not be opened on this device."));
}

} // namespace

// Works from the flow alone, apart from the offer amount and the invitation code. For
// notLinkedEwaTpo, for example, it gives earned wages and tip pay-out in one row, the card with
// its tip line, direct deposit, invitation and download.
ZantoDetailTiles ZantoDetailTiles::forConfig(const ZantoOrganizationConfigDTO &config)
{
    using Flow = ZantoOrganizationConfigDTO::FlowType;
    const Flow flow = config.uiFlow();
    ZantoDetailTiles tiles;
    // These are the same four flows for which zantoBannerContent() answers learnMore. Keep the two
    // in step: a flow added only there would open a sheet with no tiles.
    const bool withSheet = flow == Flow::notLinkedEwaOnly || flow == Flow::notLinkedTpoOnly
        || flow == Flow::notLinkedEwaTpo || flow == Flow::zantoCardOffering;
    if (!withSheet)
        return tiles;
    if (flow == Flow::zantoCardOffering) {
        tiles.introduction = {localized("From the team behind Kelvaro, Zanto brings you the benefit of direct "
                                        "depositing your wages onto a Zanto Visa® Card.")};
    } else {
        tiles.introduction = {localized("From the team behind Kelvaro, Zanto gives you on-demand access to your pay, "
                                        "and it's available to you now."),
            flow == Flow::notLinkedEwaTpo
                ? localized("With Zanto, you don't have to wait weeks between paychecks to access your hard-earned "
                            "money. Take control of your finances and choose the service that suits you best.")
                : localized("With Zanto, you don't have to wait weeks between paychecks to access your hard-earned "
                            "money. Take control of your finances today.")};
    }
    tiles.earnedWages = flow == Flow::notLinkedEwaOnly || flow == Flow::notLinkedEwaTpo;
    // Left unset when there is no amount, unlike the banner's sentence, which then shows "$0".
    if (tiles.earnedWages && config.ewa && config.ewa->offerAmount)
        tiles.offerAmount = config.ewa->offerAmount->displayValue();
    tiles.tipPayOut = flow == Flow::notLinkedTpoOnly || flow == Flow::notLinkedEwaTpo;
    tiles.amountTilesInRow = flow == Flow::notLinkedEwaTpo;
    tiles.card = true;
    tiles.cardTipLine = flow == Flow::notLinkedTpoOnly || flow == Flow::notLinkedEwaTpo;
    // This flow has no direct-deposit tile, whose footnote names the bank in the two earned-wages
    // flows, so the card tile carries the note instead.
    tiles.cardBankFootnote = flow == Flow::notLinkedTpoOnly;
    tiles.directDeposit = flow != Flow::notLinkedTpoOnly;
    if (flow == Flow::zantoCardOffering) {
        tiles.directDepositBody = localized("Maximize convenience with Zanto Card account's direct deposit feature. "
                                            "Receive funds electronically and get paid up to two days early!¹");
        // The leading ¹ answers the ¹ at the end of the body above; change the two together.
        tiles.directDepositFootnote = localized(
            "¹ For you to be paid early, your employer or payment provider must submit the deposit early. Your "
            "payment provider may not submit the deposit early each payment period, so ask when they submit your "
            "deposit information to the bank for processing. Early funds deposit begins on the 2nd qualifying "
            "deposit, which is defined as a direct deposit greater than $5.00 received from the same payer.");
    } else {
        // Also filled in for notLinkedTpoOnly, where directDeposit is false: the flag, not the
        // presence of text, says whether the tile belongs to the sheet.
        tiles.directDepositBody = localized("Direct deposit your paycheck to your Zanto Card and enjoy the flexibility "
                                            "of making wage draws¹ to your Zanto Card fee free when using Earned Wage "
                                            "Access.");
        tiles.directDepositFootnote = zantoBankFootnote();
    }
    tiles.invitation = true;
    if (config.invitationCode)
        tiles.invitationLine = localized("Invitation code: %1").arg(*config.invitationCode);
    tiles.download = true;
    return tiles;
}

Alert zantoFailureAlert(const QString &message)
{
    Alert alert;
    alert.title = localized("Error");
    alert.message = message;
    alert.buttons = {AlertButton::ok()};
    return alert;
}

QString zantoBankFootnote()
{
    // Begins with ¹ to match the mark after "wage draws" in the direct-deposit body.
    return u"¹ "_s + zantoIssuingBankName() + u" does not administer nor is liable for on-demand pay/wage draws."_s;
}

QStringList zantoIssuerStatement()
{
    return {localized("Standard data rates from your wireless service provider may apply."),
        localized("Apple and the Apple logo are trademarks of Apple Inc., registered in the U.S. and other countries. "
                  "App Store is a service mark of Apple Inc., registered in the U.S. and other countries. Google Play "
                  "and the Google Play logo are trademarks of Google LLC."),
        u"The Zanto Visa Card is issued by "_s + zantoIssuingBankName() + u", Member FDIC."_s};
}

// Returns before the outcome is known, so `showFailure` must be fit to run after the caller has
// gone. Without a linker nothing happens and the callback is not run.
void openZantoApp(std::shared_ptr<ZantoAppLinker> linker, ZantoOrganizationConfigDTO config, AppPlatform platform,
    std::function<void(QString)> showFailure)
{
    if (linker)
        (void)runZantoLink(std::move(linker), std::move(config), platform, std::move(showFailure));
}

ZantoBannerActions::ZantoBannerActions(Dependencies deps) : m_deps(std::move(deps))
{
}

void ZantoBannerActions::tapped(const ZantoOrganizationConfigDTO &config)
{
    // The time left does not change what a tap does.
    switch (zantoBannerContent(config, Instant::now(), QString()).action) {
    case ZantoBannerAction::none:
        return;
    case ZantoBannerAction::learnMore:
        // Only the way to the sheet is logged here; opening the companion app from the banner logs
        // nothing in this method.
        if (m_deps.logger)
            m_deps.logger->log(AnalyticsEvent::viewZantoBanner);
        m_deps.environment->showDetail(config);
        return;
    case ZantoBannerAction::openZanto:
        // The callback holds the environment and not `this`, so a failure is still told after
        // these actions have been destroyed.
        openZantoApp(m_deps.linker, config, AppPlatform::iOS,
            [environment = m_deps.environment](QString message) { environment->showFailure(std::move(message)); });
        return;
    }
}

// The tiles are computed from m_config because the parameter has already been moved from. This
// relies on m_config being declared before m_tiles, as members are initialized in declaration
// order.
ZantoBannerDetailViewModel::ZantoBannerDetailViewModel(
    ZantoOrganizationConfigDTO config, Dependencies deps, QObject *parent)
    : ViewController(parent)
    , m_config(std::move(config))
    , m_tiles(ZantoDetailTiles::forConfig(m_config))
    , m_deps(std::move(deps))
    , m_alerts(new AlertPresenter(this))
{
}

ZantoBannerDetailViewModel::~ZantoBannerDetailViewModel() = default;

void ZantoBannerDetailViewModel::close()
{
    if (!m_wasLinkedToApp && m_deps.logger)
        m_deps.logger->log(AnalyticsEvent::closeZantoLearnMore);
    // Runs last because it closes the sheet, and this model may go with it; no member is used
    // afterwards.
    if (m_deps.dismiss)
        m_deps.dismiss();
}

void ZantoBannerDetailViewModel::appStoreTapped()
{
    // Set before the link is tried and never reset, so it records the tap and not its success. The
    // signal goes out on the first tap only, while the analytics event below is logged on each
    // one.
    if (!m_wasLinkedToApp) {
        m_wasLinkedToApp = true;
        Q_EMIT wasLinkedToAppChanged();
    }
    if (m_deps.logger)
        m_deps.logger->log(AnalyticsEvent::downloadZantoAppStore);
    // The model may be destroyed while the token is being written. QPointer then reads as null and
    // the message is dropped.
    openZantoApp(m_deps.linker, m_config, AppPlatform::iOS, [self = QPointer(this)](const QString &message) {
        if (self)
            self->showFailure(message);
    });
}

// Leaves wasLinkedToApp alone, so closing the sheet after this tap is still logged. On the Android
// path the linker goes straight to the store page and hands over no token.
void ZantoBannerDetailViewModel::playStoreTapped()
{
    openZantoApp(m_deps.linker, m_config, AppPlatform::android, [self = QPointer(this)](const QString &message) {
        if (self)
            self->showFailure(message);
    });
}

void ZantoBannerDetailViewModel::showFailure(const QString &message)
{
    m_alerts->present(zantoFailureAlert(message));
}

} // namespace kv
