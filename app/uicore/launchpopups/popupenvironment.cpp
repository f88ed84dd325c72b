/*
 * Builds the addresses of the pop-up pages, recognises their close signals and shortens preload
 * titles. The addresses all start in serviceAddress(), which puts a path under the service's base
 * path; those of the preloads and the survey then get the authorization value in their query.
 */
#include "uicore/launchpopups/popupenvironment.h"

#include <QTextBoundaryFinder>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kv {

PopUpEnvironment::~PopUpEnvironment() = default;

std::optional<PopUpStepScreen> PopUpEnvironment::punchEditsScreen(bool, std::function<void()>)
{
    return std::nullopt;
}

void PopUpEnvironment::track(const QString &, const QVariantMap &)
{
}

namespace popups {

QString preloadTitle(const QString &title, qsizetype limit)
{
    // Counted in UTF-16 units, and the dots come on top: with a limit of 40 a cut title can be 43
    // long.
    if (title.size() <= limit)
        return title;
    // Never split a surrogate pair or a letter from its marks.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, title);
    finder.setPosition(limit);
    qsizetype cut = limit;
    // If a two-unit emoji fills positions 39 and 40, a limit of 40 falls inside it and the cut
    // moves back to 39.
    if (!finder.isAtBoundary())
        cut = finder.toPreviousBoundary();
    if (cut < 0)
        cut = 0;
    return title.left(cut) + u"..."_s;
}

QUrl serviceAddress(const QUrl &service, const QString &path)
{
    QUrl url = service.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString base = url.path();
    // Keeps the join to one slash: "/app/" and "/kv/x" give "/app/kv/x", not "/app//kv/x".
    while (base.endsWith(u'/'))
        base.chop(1);
    url.setPath(base + path);
    return url;
}

QUrl termsAndConditionsURL(const QUrl &service)
{
    // The slash at the end of the folder matters: without it, resolving would replace "disc_001"
    // with the page name.
    return serviceAddress(service, u"/kv/jsp/preload/disc_001/"_s).resolved(QUrl(u"userAgreement.html"_s));
}

std::optional<QUrl> preloadPageURL(const QUrl &service, const QString &path, const QString &authorization)
{
    // A leading "//" would be parsed as a host, not a path.
    if (authorization.isEmpty() || !path.startsWith(u'/') || path.startsWith(u"//"_s))
        return std::nullopt;
    const QUrl relative(path, QUrl::StrictMode);
    // Whole segments are compared, so "a..b" passes while "/a/../b" does not.
    if (!relative.isValid() || !relative.scheme().isEmpty() || !relative.host().isEmpty()
        || relative.path().split(u'/').contains(u".."_s))
        return std::nullopt;
    QUrl url = serviceAddress(service, relative.path());
    // Encoded so that "&", "=" or "+" in the value cannot break up the query.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(authorization));
    if (relative.hasQuery()) {
        const QString query = relative.query(QUrl::FullyEncoded);
        // With the value abc, "id=5&key=" becomes "id=5&key=abc" and "id=5" becomes
        // "id=5&authToken=abc".
        const QString joined
            = query.endsWith(u'=') ? QString(query + encoded) : QString(query + u"&authToken="_s + encoded);
        url.setQuery(joined, QUrl::StrictMode);
    } else {
        url.setQuery(u"authToken="_s + encoded, QUrl::StrictMode);
    }
    return url;
}

QUrl surveyURL(const QUrl &service, const QString &authorization)
{
    QUrl url = serviceAddress(service, u"/kv/login.kv"_s);
    url.setQuery(u"PRELOADS_ONLY=true&authToken="_s + QString::fromLatin1(QUrl::toPercentEncoding(authorization)),
        QUrl::StrictMode);
    return url;
}

bool isSurveyCloseSignal(const QUrl &url)
{
    const QString text = url.toString();
    // Cuts off what follows the first ";", so "/CLOSE_WINDOW;id=1" matches; a query before any ";"
    // stays in the text and prevents a match.
    return text.section(u';', 0, 0).endsWith(u"CLOSE_WINDOW"_s);
}

bool isPreloadCloseSignal(const QUrl &url)
{
    // Looks at the path alone, so a query or fragment after it does not matter, but a ";id=1"
    // suffix does.
    return url.path().endsWith(u"CLOSE_WINDOW"_s);
}

} // namespace popups

} // namespace kv
