/*
 * Settles once whether to present the sheet about the home-screen widget, and builds the address
 * of the matching help article. Control passes from the stored flag to an asynchronous list of
 * placed widgets and back to the flag, which is written only after a list was read.
 */
#include "myscheduleannouncewidgethelper.h"

#include "mobilecore/async/completion.h"
#include "mobilecore/upcoming/widgetcenter.h"
#include "mobilecore/util/userdefaults.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <algorithm>

namespace kv {

void MyScheduleAnnounceWidgetHelper::presentAnnounceWidgetViewIfNeeded(
    const std::shared_ptr<WidgetCenterProtocol> &widgets, QObject *navigationController,
    std::function<void()> presentWidgetView)
{
    if (!widgets || !navigationController || UserDefaults::myScheduleAnnounceWidgetViewShown())
        return;
    completeWhenDone(
        widgets->currentConfigurations(),
        [present = std::move(presentWidgetView)](
            std::optional<std::vector<WidgetConfiguration>> placed, const std::exception_ptr &error) {
            // A list that could not be read decides nothing: the next showing asks again.
            if (error || !placed)
                return;
            const bool hasWidget = std::any_of(placed->begin(), placed->end(),
                [](const WidgetConfiguration &widget) { return widget.kind == shiftGlanceWidgetKind; });
            // A list that already holds the widget skips the sheet but still reaches the flag
            // below, so removing the widget later does not bring the sheet up.
            if (!hasWidget && present)
                present();
            // Kept once the sheet is asked for, whether or not it is seen.
            UserDefaults::setMyScheduleAnnounceWidgetViewShown(true);
        },
        toThreadOf(navigationController));
}

QUrl MyScheduleAnnounceWidgetHelper::supportApppleURL(const QString &host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/guide/iphone/add-edit-and-remove-widgets-iphb8f1bf206/ios"));
    return url;
}

} // namespace kv
