#include "webpage/punchedits.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <memory>
#include <utility>

namespace kv {

std::optional<QUrl> punchEditsAcknowledgementsUrl(const QUrl &baseUrl)
{
    if (!baseUrl.isValid() || baseUrl.scheme().isEmpty() || baseUrl.host().isEmpty())
        return std::nullopt;
    QUrl url = baseUrl.resolved(QUrl(QStringLiteral("/kv/mobileAcknowledgements.kv")));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fromMobile"), QStringLiteral("true"));
    url.setQuery(query);
    url.setFragment(QString());
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<WebPageController::Dependencies> punchEditsWebPageDependencies(PunchEditsWebPage page)
{
    const std::optional<QUrl> url = punchEditsAcknowledgementsUrl(page.baseUrl);
    if (!url)
        return std::nullopt;
    WebPageController::Dependencies deps;
    deps.url = *url;
    deps.title = QCoreApplication::translate("WebPage", "Punch Edits");
    deps.server = page.baseUrl;
    deps.authorization = std::move(page.authorization);
    deps.linksOpenOutside = false;
    deps.spinner = page.spinner;
    // Shared, so that the reload's answer can still close the page after the controller has gone.
    auto steps = std::make_shared<PunchEditsWebPage>(std::move(page));
    deps.close = [steps](bool pageFinished) {
        const auto leave = [steps] {
            if (steps->dismiss)
                steps->dismiss();
            if (const std::function<void()> completion = std::exchange(steps->completion, {}))
                completion();
        };
        if (pageFinished && steps->reloadPunchEdits)
            steps->reloadPunchEdits(leave);
        else
            leave();
    };
    return deps;
}

} // namespace kv
