#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace kv {

/**
 * Where a screen outside the message centre shows the messaging terms and the compose screen: over the
 * app's window. The message centre provides it; without it the road ends before the terms.
 */
class ContactMessagingHost {
public:
    virtual ~ContactMessagingHost();

    /** Shows the terms; exactly one of the two runs once the user has answered and the terms are gone. */
    virtual void presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined) = 0;
    /** Shows the compose screen, titled, to those recipients (contact ids). */
    virtual void presentCompose(const QString &title, const QStringList &recipients) = 0;
};

} // namespace kv
