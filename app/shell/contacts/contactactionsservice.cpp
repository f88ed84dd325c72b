/*
 * Turns a tap on a coworker's number, address or message button into a URL for the opener or a
 * compose screen. Calls, texts and e-mails share one path: clean or check the text, build a URL,
 * then pass it through openIfPossible. Messages run as a coroutine under a ScreenRequest: contacts
 * first, then the terms, then composing. After its first suspension the coroutine works on its own
 * copies, because the service may be gone by then.
 */
#include "shell/contacts/contactactionsservice.h"
#include "shell/contacts/contactmessaginghost.h"

#include "shell/shelllog.h"

#include "foundation/localized.h"
#include "mobilecore/network/kvbasicerror.h"
#include "mobilecore/util/defaultsstore.h"
#include "mobilecore/util/userdefaults.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

ContactMessagingEnvironment::~ContactMessagingEnvironment() = default;
ContactMessagingHost::~ContactMessagingHost() = default;

URLOpenerProtocol::~URLOpenerProtocol() = default;
ContactActionsServiceProtocol::~ContactActionsServiceProtocol() = default;

bool DesktopURLOpener::canOpenURL(const QUrl &url) const
{
    // QUrl keeps schemes in lower case, so "TEL:123" matches "tel" without further folding.
    static const QStringList handedOver{u"tel"_s, u"sms"_s, u"mailto"_s, u"http"_s, u"https"_s};
    return url.isValid() && handedOver.contains(url.scheme());
}

void DesktopURLOpener::open(const QUrl &url, const QVariantMap &)
{
    // Never the address itself: it holds a coworker's number or e-mail address.
    if (!QDesktopServices::openUrl(url))
        qCInfo(lcShell, "the desktop did not open a %s address", qUtf8Printable(url.scheme()));
}

ContactActionsService::ContactActionsService(URLOpenerProtocol &application,
    std::shared_ptr<ContactMessagingEnvironment> messaging, DefaultsStore &standardDefaults)
    : m_application(application)
    , m_messaging(std::move(messaging))
    , m_defaults(standardDefaults)
    , m_request(&m_requestOwner, [this](const std::exception_ptr &failure) { m_messaging->showError(failure); })
{
    // Both the failure callback and the message road use the environment without a null check, so
    // callers must pass one.
    Q_ASSERT(m_messaging);
}

ContactActionsService::~ContactActionsService() = default;

// Filters character by character and keeps the order: "+1 (555) 01x" becomes "+1(555)01". Digits
// of other scripts are dropped too, as the kept set is ASCII.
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

// Returns true once the URL went to the opener; whether an app really came up is not reported
// back.
bool ContactActionsService::openIfPossible(const QString &text)
{
    // Strict parsing rejects malformed text, where the tolerant default would try to repair it.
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
    // The bare scheme is probed before any number is attached. When "tel" is supported the choice
    // is final: a number that fails there does not fall through to the second scheme.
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
    // The address goes into the URL as typed, so the pattern decides which characters can get
    // there: "?" and "&", which could add mail fields, do not match.
    if (address && isEmailAddress(*address))
        openIfPossible(u"mailto:"_s + *address);
}

void ContactActionsService::sendMessage(const QString &recipient)
{
    // One message road at a time: a second tap while the contacts load starts nothing.
    m_request.run([this, recipient] { return sendMessageTask(recipient); });
}

namespace {

void composeMessage(ContactMessagingEnvironment &messaging, const QString &recipient)
{
    messaging.presentCompose(localized("Compose"), {recipient});
}

} // namespace

// The recipient is taken by value because the coroutine's frame outlives the caller's reference
// once it suspends.
QCoro::Task<void> ContactActionsService::sendMessageTask(QString recipient)
{
    using ContactsLoad = ContactActionsService::ContactsLoad;
    // Held: the terms' answer may come after the service went (the defaults by their file).
    const std::shared_ptr<ContactMessagingEnvironment> messaging = m_messaging;
    const QString defaultsPath = m_defaults.path();
    if (!messaging->hasContacts()) {
        // A failed load is shown through the request; the road ends here (as it does if the service went).
        auto load = m_request.attempt(messaging->loadContacts());
        const std::optional<ContactsLoad> loaded = co_await std::move(load);
        if (!loaded)
            co_return;
        // A load that ended without an exception but brought nothing gives the request no failure
        // to report, so the generic error is shown from here.
        if (*loaded != ContactsLoad::loaded) {
            messaging->showError(loadingError());
            co_return;
        }
    }
    const QString accepted = UserDefaults::keyName(UserDefaults::Keys::acceptTermOfUseFlag);
    // Opened again from the copied path, since m_defaults must not be touched after the wait
    // above.
    if (DefaultsStore(defaultsPath).value(accepted).toBool()) {
        composeMessage(*messaging, recipient);
        co_return;
    }
    // Declining closes the terms and asks again next time.
    messaging->presentTermsOfUse(
        [messaging, defaultsPath, recipient, accepted] {
            // Acceptance is stored before composing, so the next message skips the terms. The
            // callback owns copies of all it uses, because this coroutine has finished by the time
            // the user answers.
            DefaultsStore(defaultsPath).setValue(accepted, true);
            composeMessage(*messaging, recipient);
        },
        [] {});
}

} // namespace kv
