#pragma once

#include "uicore/launchpopups/popupenvironment.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kv {

/**
 * What the data-cache pop-ups ask of the session and the platform: the network path, the session's token,
 * where the day's survey marker is kept, the alerts, the outside links and the punch-edit step's screen.
 * The app gives the one over its graph.
 */
class PopUpAppEnvironment {
public:
    virtual ~PopUpAppEnvironment();

    [[nodiscard]] virtual bool isReachable() = 0;
    /** The session's "Authorization" value. */
    [[nodiscard]] virtual std::optional<QString> authorizationValue() = 0;
    [[nodiscard]] virtual std::optional<QString> storedSurveyMarker() = 0;
    virtual void storeSurveyMarker(const QString &dayText) = 0;
    [[nodiscard]] virtual QString surveyMarker(const QString &dayText, const QString &authorizationValue) = 0;
    /** The app's today (the session's clock). */
    [[nodiscard]] virtual QDate today() = 0;
    virtual void showAlert(const QString &title, const QString &message) = 0;
    virtual void openExternally(const QUrl &url) = 0;
    /** Sends an analytics event; the default sends nothing. */
    virtual void track(const QString &event, const QVariantMap &parameters);
    /** Builds the punch-edit step's screen (native list or acknowledgement page); none when there is none. */
    [[nodiscard]] virtual std::optional<PopUpStepScreen> punchEditsScreen(bool nativeList, std::function<void()> done)
        = 0;
};

} // namespace kv
