#pragma once

#include "shell/contacts/contactmessagingenvironment.h"
#include "uicore/cells/contactactions.h"
#include "uicomponents/scene/screenrequest.h"

#include <QCoro/QCoroFwd>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class DefaultsStore;

/** Hands addresses to the apps of the system. */
class URLOpenerProtocol {
public:
    virtual ~URLOpenerProtocol();
    [[nodiscard]] virtual bool canOpenURL(const QUrl &url) const = 0;
    virtual void open(const QUrl &url, const QVariantMap &options) = 0;
};

/**
 * The desktop's opener: addresses go to the handlers the desktop registers for their scheme. Only the
 * schemes the app hands over are said to be openable; a video-call scheme of another platform is not.
 */
class DesktopURLOpener final : public URLOpenerProtocol {
public:
    [[nodiscard]] bool canOpenURL(const QUrl &url) const override;
    void open(const QUrl &url, const QVariantMap &options) override;
};

/** Calling, texting, e-mailing and messaging a coworker. */
class ContactActionsServiceProtocol : public ContactActions {
public:
    ~ContactActionsServiceProtocol() override;
    virtual void sendMessage(const QString &recipient) = 0;
};

/**
 * Phone numbers are cleaned to digits and "-+()" before they are handed over; an e-mail address must be one
 * as a whole. What cannot be opened is dropped without a message. Messaging first makes sure the store's
 * contacts are loaded and the messaging terms are accepted.
 */
class ContactActionsService final : public ContactActionsServiceProtocol {
public:
    using ContactsLoad = ContactMessagingEnvironment::ContactsLoad;

    ContactActionsService(URLOpenerProtocol &application, std::shared_ptr<ContactMessagingEnvironment> messaging,
        DefaultsStore &standardDefaults);
    ~ContactActionsService() override;

    /** Digits and "-+()" of the number, ready for a URL; empty when nothing is left. */
    [[nodiscard]] static QString cleanedNumber(const QString &number);
    [[nodiscard]] static bool isEmailAddress(const QString &address);
    /** The error shown when the contacts could not be loaded and no reason is known. */
    [[nodiscard]] static std::exception_ptr loadingError();

    void callPhone(const std::optional<QString> &number) override;
    void sendSms(const std::optional<QString> &number) override;
    void sendEmail(const std::optional<QString> &address) override;
    void sendMessage(const QString &recipient) override;

    /**
     * The message road as a task: ends once the compose screen, the terms or an alert is up, or when the
     * service went while the contacts loaded (CancellationError).
     */
    [[nodiscard]] QCoro::Task<void> sendMessageTask(QString recipient);

private:
    bool openIfPossible(const QString &text);

    URLOpenerProtocol &m_application;
    std::shared_ptr<ContactMessagingEnvironment> m_messaging;
    DefaultsStore &m_defaults;
    /** The owner of the message road's request: it goes with the service. */
    QObject m_requestOwner;
    /** The contacts' load; its failure goes to the messaging's showError. */
    ScreenRequest m_request;
};

} // namespace kv
