#pragma once

// moc cannot read <compare> and <concepts>, which these bring in.
#ifndef Q_MOC_RUN
#include "uicore/update/appupdateinfo.h"

#include <QCoro/QCoroTask>
#endif
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class UpdatePromptEnvironment;
class UpdateRequiredManager;

/**
 * The app-update check and its prompt. A check asks the store, and when the app or the OS is too old
 * (and no deferral lasts) shows the prompt; each check's callback runs once the prompt has closed, or at
 * once when there is nothing to show. Checks that overlap share the one prompt and all their callbacks
 * run when it closes; a prompt closed by a swipe calls back too, without deferring.
 */
class UpdatePromptController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app makes the update check")

    Q_PROPERTY(bool shown READ isShown NOTIFY shownChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QString message READ message NOTIFY shownChanged)
    /** The kit symbol of the picture. */
    Q_PROPERTY(QString symbol READ symbol NOTIFY shownChanged)
    Q_PROPERTY(QString minAppVersion READ minAppVersion NOTIFY shownChanged)
    Q_PROPERTY(QString minOSVersion READ minOSVersion NOTIFY shownChanged)

public:
    enum class Kind { AppVersion, OsVersion };
    Q_ENUM(Kind)

    struct Dependencies {
        std::shared_ptr<UpdateRequiredManager> manager;
        QUrl settingsUrl;
    };

    UpdatePromptController(
        std::shared_ptr<UpdatePromptEnvironment> environment, Dependencies dependencies, QObject *parent = nullptr);
    ~UpdatePromptController() override;

    /** Starts a check and returns; `onDismissed` runs exactly once, later. */
    void presentUpdateRequiredIfNeeded(std::function<void()> onDismissed);

    /** "UPDATE NOW": closes, calls back, then opens the settings or the store page. */
    Q_INVOKABLE void updateNow();
    /** "REMIND ME LATER" and "Close": defers, closes and calls back. */
    Q_INVOKABLE void remindMeLater();
    /** The prompt went away some other way (swiped down): closes and calls back, deferring nothing. */
    Q_INVOKABLE void dismissed();

    [[nodiscard]] bool isShown() const { return m_shown.has_value(); }
    /** Callbacks of the checks that wait for the prompt on screen to close. */
    [[nodiscard]] std::size_t waitingCallbackCount() const { return m_waiting.size(); }
    [[nodiscard]] const std::optional<UpdateRequiredType> &shownType() const { return m_shown; }
    [[nodiscard]] Kind kind() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString message() const;
    [[nodiscard]] QString symbol() const;
    [[nodiscard]] QString minAppVersion() const { return m_shown ? m_shown->minAppVersion : QString(); }
    [[nodiscard]] QString minOSVersion() const { return m_shown ? m_shown->minOSVersion : QString(); }

Q_SIGNALS:
    void shownChanged();

private:
    static QCoro::Task<> runCheck(QPointer<UpdatePromptController> self, std::function<void()> onDismissed);
    void present(const UpdateRequiredType &type, std::function<void()> onDismissed);
    void close();

    std::shared_ptr<UpdatePromptEnvironment> m_environment;
    Dependencies m_deps;
    std::optional<UpdateRequiredType> m_shown;
    std::vector<std::function<void()>> m_waiting;
};

} // namespace kv
