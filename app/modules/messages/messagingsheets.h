#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messagingcomposeviewcontroller.h"

#include "shell/contacts/contactmessaginghost.h"

#include <functional>

namespace kv {

class StackViewNavigator;

/**
 * The messaging terms and the compose screen for a coworker messaged from another module (the roster, the
 * schedule), on the app window's sheet. One sheet at a time: the terms, then, once they are gone, the
 * compose screen with its recipient chooser.
 */
class MessagingSheets final : public QObject, public ContactMessagingHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the message centre shows its sheets itself")

    Q_PROPERTY(bool termsShown READ termsShown NOTIFY sheetChanged)
    Q_PROPERTY(kv::MessagingComposeViewController *compose READ compose NOTIFY sheetChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)

public:
    struct Dependencies {
        /** The sheet they show on; never null. */
        StackViewNavigator *sheets = nullptr;
        /** What each compose screen is made with, asked when it opens (the session's cache and rights). */
        std::function<MessagingComposeViewController::Dependencies()> compose;
        bool isPad = false;
    };

    explicit MessagingSheets(Dependencies deps, QObject *parent = nullptr);
    ~MessagingSheets() override;

    [[nodiscard]] bool termsShown() const { return bool(m_accepted); }
    [[nodiscard]] MessagingComposeViewController *compose() const { return m_compose; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }

    void presentTermsOfUse(std::function<void()> accepted, std::function<void()> declined) override;
    void presentCompose(const QString &title, const QStringList &recipients) override;

    Q_INVOKABLE void acceptTerms();
    Q_INVOKABLE void declineTerms();

Q_SIGNALS:
    void sheetChanged();

private:
    void present();
    /** Closes the sheet; `then` runs once it is gone. */
    void dismiss(std::function<void()> then);
    void closeCompose();

    Dependencies m_deps;
    std::function<void()> m_accepted;
    std::function<void()> m_declined;
    QPointer<MessagingComposeViewController> m_compose;
};

} // namespace kv
