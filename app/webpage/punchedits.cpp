/*
 * Builds the acknowledgement page's address and its controller, and adapts the steps of the pop-up
 * sequence to what a web page asks of its environment. When the controller closes,
 * PunchEditsPageClosing takes the page away and lets the sequence go on, after a reload if the
 * page said it was finished.
 */
#include "webpage/punchedits.h"
#include "webpage/webpageenvironment.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrlQuery>

#include <memory>
#include <utility>

namespace kv {

std::optional<QUrl> punchEditsAcknowledgementsUrl(const QUrl &baseUrl)
{
    // A relative address can be valid yet lack a scheme or host, hence the separate tests.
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

PunchEditsWebPageEnvironment::~PunchEditsWebPageEnvironment() = default;

namespace {

// The page's side of the sequence. The reload may answer after the controller, and this with it, has
// gone: what the answer needs is held by the answer itself.
class PunchEditsPageClosing final : public WebPageEnvironment {
public:
    explicit PunchEditsPageClosing(std::shared_ptr<PunchEditsWebPageEnvironment> steps) : m_steps(std::move(steps)) {}

    [[nodiscard]] std::optional<QString> authorization() override { return m_steps->authorization(); }
    bool openOutside(const QUrl &url) override { return QDesktopServices::openUrl(url); }
    void close(bool pageFinished) override
    {
        // Copies of this lambda share one flag through the pointer. std::exchange sets it and
        // returns the old value, so completion() runs for the first call only, and after
        // dismiss().
        const auto leave = [steps = m_steps, completed = m_completed] {
            steps->dismiss();
            if (!std::exchange(*completed, true))
                steps->completion();
        };
        if (pageFinished)
            m_steps->reloadPunchEdits(leave);
        else
            leave();
    }

private:
    std::shared_ptr<PunchEditsWebPageEnvironment> m_steps;
    std::shared_ptr<bool> m_completed = std::make_shared<bool>(false);
};

} // namespace

std::unique_ptr<WebPageController> makePunchEditsWebPage(PunchEditsWebPage page)
{
    const std::optional<QUrl> url = punchEditsAcknowledgementsUrl(page.baseUrl);
    if (!url)
        return nullptr;
    Q_ASSERT(page.environment);
    WebPageController::Dependencies deps;
    deps.url = *url;
    deps.title = QCoreApplication::translate("WebPage", "Punch Edits");
    deps.server = page.baseUrl;
    // With this false, acceptNavigation() lets followed links load in the page and does not reach
    // openOutside().
    deps.linksOpenOutside = false;
    deps.spinner = page.spinner;
    return std::make_unique<WebPageController>(
        std::make_shared<PunchEditsPageClosing>(std::move(page.environment)), std::move(deps));
}

} // namespace kv
