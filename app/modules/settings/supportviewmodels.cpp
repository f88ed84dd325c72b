/*
 * Holds a server page with its title and version line, and builds the version text and page
 * addresses in static helpers that need no instance.
 */
#include "supportviewmodels.h"

#include "settingsconstants.h"

#include "webpage/webpagecontroller.h"

using namespace Qt::StringLiterals;

namespace kv {

SupportViewModel::SupportViewModel(QString title, QString versionTitle, WebPageController *page, QObject *parent)
    : ViewController(parent), m_title(std::move(title)), m_versionTitle(std::move(versionTitle)), m_page(page)
{
    // The model takes ownership, so the page is destroyed with it.
    if (m_page)
        m_page->setParent(this);
}

SupportViewModel::~SupportViewModel() = default;

// Missing parts leave their punctuation: "1.2" without a build ends in "1.2 ()".
QString SupportViewModel::versionText(const std::optional<QString> &shortVersion, const std::optional<QString> &build)
{
    return SettingsTextConstants::version() + u' ' + shortVersion.value_or(QString()) + u" ("_s
        + build.value_or(QString()) + u')';
}

std::optional<QUrl> SupportViewModel::supportUrl(const QString &baseWebViewURL)
{
    // Plain concatenation, so the base must bring its own final slash. An empty base gives the
    // relative "about.html", which the scheme and host tests reject.
    const QUrl url(baseWebViewURL + u"about.html"_s, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

QUrl SupportViewModel::termsUrl(const QString &kelvaroServiceURL)
{
    // The final slash matters: resolving replaces whatever follows the last slash, so without it
    // "disc_001" would be lost.
    const QUrl base(kelvaroServiceURL + u"/kv/jsp/preload/disc_001/"_s, QUrl::StrictMode);
    const QUrl page(u"userAgreement.html"_s);
    return base.isValid() ? base.resolved(page) : page;
}

} // namespace kv
