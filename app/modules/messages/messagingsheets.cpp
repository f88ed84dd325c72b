/*
 * Shows either the messaging terms or a compose screen on one shared sheet and takes it down
 * again. A held m_accepted or a live m_compose marks the sheet as taken, and a request that comes
 * meanwhile is dropped without running its callbacks. Closing clears that state first, then
 * dismisses the sheet and runs the follow-up after a delay, so the follow-up can present the next
 * sheet.
 */
#include "messagingsheets.h"

#include "shell/navigation/stackviewnavigator.h"

#include <QTimer>
#include <QUrl>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

/** Long enough for the closing sheet's own animation to end before the next one opens. */
constexpr int sheetCloseMilliseconds = 300;

} // namespace

MessagingSheets::MessagingSheets(Dependencies deps, QObject *parent) : QObject(parent), m_deps(std::move(deps))
{
}

MessagingSheets::~MessagingSheets() = default;

void MessagingSheets::presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined)
{
    if (m_accepted || m_compose)
        return;
    m_accepted = std::move(accepted);
    m_declined = std::move(declined);
    Q_EMIT sheetChanged();
    present();
}

void MessagingSheets::presentCompose(const QString &title, const QStringList &recipients)
{
    if (m_accepted || m_compose || !m_deps.compose)
        return;
    MessagingComposeViewController::Draft draft;
    draft.title = title;
    draft.recipients = recipients;
    m_compose = new MessagingComposeViewController(m_deps.compose(), std::move(draft), this);
    connect(m_compose, &MessagingComposeViewController::sent, this, &MessagingSheets::closeCompose);
    connect(m_compose, &MessagingComposeViewController::cancelled, this, &MessagingSheets::closeCompose);
    Q_EMIT sheetChanged();
    present();
}

void MessagingSheets::acceptTerms()
{
    if (!m_accepted)
        return;
    // Emptied before the callback runs: should it call presentCompose(), that would return early
    // while m_accepted was still set.
    std::function<void()> accepted = std::exchange(m_accepted, {});
    m_declined = {};
    dismiss(std::move(accepted));
}

void MessagingSheets::declineTerms()
{
    if (!m_accepted)
        return;
    m_accepted = {};
    std::function<void()> declined = std::exchange(m_declined, {});
    dismiss(std::move(declined));
}

void MessagingSheets::present()
{
    // The same page serves the terms and the compose screen and gets this object to read from, so
    // the state has to be set before this call.
    m_deps.sheets->present(
        QUrl(u"qrc:/qt/qml/Kelvaro/Messages/qml/MessagingSheetPage.qml"_s), {{u"sheets"_s, QVariant::fromValue(this)}});
}

void MessagingSheets::dismiss(std::function<void()> then)
{
    m_deps.sheets->dismiss();
    Q_EMIT sheetChanged();
    // With this object as the timer's context, the follow-up is dropped if the object is destroyed
    // during the wait.
    if (then)
        QTimer::singleShot(sheetCloseMilliseconds, this, std::move(then));
}

void MessagingSheets::closeCompose()
{
    if (!m_compose)
        return;
    // The compose screen is inside its own signal: it goes once that returned.
    m_compose->deleteLater();
    // The deferred delete clears the QPointer only later; until then compose() would still return
    // the closing screen.
    m_compose = nullptr;
    dismiss({});
}

} // namespace kv
