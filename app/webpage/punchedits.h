#pragma once

#include "webpage/webpagecontroller.h"

#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

/**
 * The punch-edit acknowledgement page: "/kv/mobileAcknowledgements.kv?fromMobile=true" at the root of
 * the server's host (a path of the base address is replaced); none when the base is no usable address.
 */
[[nodiscard]] std::optional<QUrl> punchEditsAcknowledgementsUrl(const QUrl &baseUrl);

/** What the punch-edit page needs of the pop-up sequence that shows it. */
class PunchEditsWebPageEnvironment {
public:
    virtual ~PunchEditsWebPageEnvironment();

    /** The header value of the session; none without a session. */
    [[nodiscard]] virtual std::optional<QString> authorization() = 0;
    /** Loads the punch-edit list again from the server; calls `done` once, whatever the answer. */
    virtual void reloadPunchEdits(std::function<void()> done) = 0;
    /** Takes the page away. */
    virtual void dismiss() = 0;
    /** The sequence goes on; called once, after the page has gone. */
    virtual void completion() = 0;
};

struct PunchEditsWebPage {
    QUrl baseUrl;
    QPointer<SpinnerPresenterProtocol> spinner;
    std::shared_ptr<PunchEditsWebPageEnvironment> environment;
};

/**
 * The page's controller: followed links stay in the page; when the page says it is done the punch-edit
 * list is reloaded, then the page goes and the sequence goes on; closed by the user, it goes at once and
 * the sequence goes on too. Without an address, none.
 */
[[nodiscard]] std::unique_ptr<WebPageController> makePunchEditsWebPage(PunchEditsWebPage page);

} // namespace kv
