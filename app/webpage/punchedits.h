#pragma once

#include "webpage/webpagecontroller.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace kv {

/**
 * The punch-edit acknowledgement page: "/kv/mobileAcknowledgements.kv?fromMobile=true" at the root of
 * the server's host (a path of the base address is replaced); none when the base is no usable address.
 */
[[nodiscard]] std::optional<QUrl> punchEditsAcknowledgementsUrl(const QUrl &baseUrl);

/** What the punch-edit page needs of the pop-up sequence that shows it. */
struct PunchEditsWebPage {
    QUrl baseUrl;
    std::function<std::optional<QString>()> authorization;
    QPointer<SpinnerPresenterProtocol> spinner;
    /** Loads the punch-edit list again from the server; calls `done` once, whatever the answer. */
    std::function<void(std::function<void()> done)> reloadPunchEdits;
    /** Takes the page away. */
    std::function<void()> dismiss;
    /** The sequence goes on; called once, after the page has gone. */
    std::function<void()> completion;
};

/**
 * The page's controller set-up: followed links stay in the page; when the page says it is done the
 * punch-edit list is reloaded, then the page goes and the sequence goes on; closed by the user, it goes
 * at once and the sequence goes on too. Without an address, none.
 */
[[nodiscard]] std::optional<WebPageController::Dependencies> punchEditsWebPageDependencies(PunchEditsWebPage page);

} // namespace kv
