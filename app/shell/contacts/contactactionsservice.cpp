#include "shell/contacts/contactactionsservice.h"

#include "shell/shelllog.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QPointer>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

URLOpenerProtocol::~URLOpenerProtocol() = default;
ContactActionsServiceProtocol::~ContactActionsServiceProtocol() = default;

bool DesktopURLOpener::canOpenURL(const QUrl &url) const
{
    static const QStringList handedOver{u"tel"_s, u"sms"_s, u"mailto"_s, u"http"_s, u"https"_s};
    return url.isValid() && handedOver.contains(url.scheme());
}

void DesktopURLOpener::open(const QUrl &url, const QVariantMap &)
{
    // Never the address itself: it holds a coworker's number or e-mail address.
    if (!QDesktopServices::openUrl(url))
        qCInfo(lcShell, "the desktop did not open a %s address", qUtf8Printable(url.scheme()));
}

ContactActionsService::ContactActionsService(
    URLOpenerProtocol &application, Messaging messaging, DefaultsStore &standardDefaults)
    : m_application(application), m_messaging(std::move(messaging)), m_defaults(standardDefaults)
{
}

ContactActionsService::~ContactActionsService() = default;

QString ContactActionsService::cleanedNumber(const QString &number)
{
    static const QString kept = u"0123456789-+()"_s;
    QString cleaned;
    for (const QChar c : number)
        if (kept.contains(c))
            cleaned.append(c);
    // Encoded as for a URL query, where every kept character may stand as it is.
    return QString::fromLatin1(QUrl::toPercentEncoding(cleaned, "-+()"));
}

bool ContactActionsService::isEmailAddress(const QString &address)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}"_s));
    return pattern.match(address).hasMatch();
}

std::exception_ptr ContactActionsService::loadingError()
{
    return std::make_exception_ptr(
        KVBasicError::genericError(localized("ErrorMsgTimeoutTitle"), localized("Error"), std::nullopt));
}

bool ContactActionsService::openIfPossible(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || !m_application.canOpenURL(url))
        return false;
    m_application.open(url, {});
    return true;
}

void ContactActionsService::callPhone(const std::optional<QString> &number)
{
    const QString cleaned = number ? cleanedNumber(*number) : QString();
    if (cleaned.isEmpty())
        return;
    if (m_application.canOpenURL(QUrl(u"tel:"_s))) {
        openIfPossible(u"tel:"_s + cleaned);
        return;
    }
    if (m_application.canOpenURL(QUrl(u"facetime:"_s)))
        openIfPossible(u"facetime:"_s + cleaned);
}

void ContactActionsService::sendSms(const std::optional<QString> &number)
{
    const QString cleaned = number ? cleanedNumber(*number) : QString();
    if (!cleaned.isEmpty())
        openIfPossible(u"sms:"_s + cleaned);
}

void ContactActionsService::sendEmail(const std::optional<QString> &address)
{
    if (address && isEmailAddress(*address))
        openIfPossible(u"mailto:"_s + *address);
}

void ContactActionsService::sendMessage(const QString &recipient)
{
    (void)sendMessageTask(recipient);
}

namespace {

void composeMessage(const ContactActionsService::Messaging &messaging, const QString &recipient)
{
    if (messaging.presentCompose)
        messaging.presentCompose(localized("Compose"), {recipient});
}

// Holds copies of what it uses (the defaults by their file): the service may be gone when the contacts arrive.
QCoro::Task<void> messageRoad(ContactActionsService::Messaging messaging, QString defaultsPath, QString recipient)
{
    using ContactsLoad = ContactActionsService::ContactsLoad;
    if (!(messaging.hasContacts && messaging.hasContacts()) && messaging.loadContacts) {
        std::exception_ptr failure;
        ContactsLoad outcome = ContactsLoad::nothingLoaded;
        try {
            auto load = messaging.loadContacts();
            const ContactsLoad loaded = co_await std::move(load);
            outcome = loaded;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure || outcome != ContactsLoad::loaded) {
            if (messaging.showError)
                messaging.showError(failure ? failure : ContactActionsService::loadingError());
            co_return;
        }
    }
    const QString accepted = UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag);
    if (DefaultsStore(defaultsPath).value(accepted).toBool()) {
        composeMessage(messaging, recipient);
        co_return;
    }
    if (!messaging.presentTermsOfUse)
        co_return;
    // Declining closes the terms and asks again next time.
    messaging.presentTermsOfUse(
        [messaging, defaultsPath, recipient, accepted] {
            DefaultsStore(defaultsPath).setValue(accepted, true);
            composeMessage(messaging, recipient);
        },
        [] {});
}

} // namespace

QCoro::Task<void> ContactActionsService::sendMessageTask(QString recipient)
{
    return messageRoad(m_messaging, m_defaults.path(), std::move(recipient));
}

} // namespace kv
