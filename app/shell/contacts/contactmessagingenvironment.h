#pragma once

#include <QCoro/QCoroFwd>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

namespace kv {

/** What messaging a coworker asks of the app: the store's contacts, the terms, the compose screen. */
class ContactMessagingEnvironment {
public:
    /** How a contacts load ended when it did not fail. */
    enum class ContactsLoad { loaded, nothingLoaded };

    virtual ~ContactMessagingEnvironment();

    [[nodiscard]] virtual bool hasContacts() = 0;
    /** Loads the store's contacts from the server; throws the load's error. */
    [[nodiscard]] virtual QCoro::Task<ContactsLoad> loadContacts() = 0;
    virtual void showError(std::exception_ptr error) = 0;
    /** Shows the messaging terms; exactly one of the two runs when the user answers. */
    virtual void presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined) = 0;
    virtual void presentCompose(const QString &title, const QStringList &recipients) = 0;
};

} // namespace kv
