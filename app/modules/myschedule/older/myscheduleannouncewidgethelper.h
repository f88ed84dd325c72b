#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QObject;

namespace kv {

class WidgetCenterProtocol;

/**
 * The one-time sheet that tells about the home-screen widget: shown once per installation, and never to a
 * user who already has the widget placed. Holds no state; the flag lives in the standard defaults.
 */
class MyScheduleAnnounceWidgetHelper {
public:
    /** The kind under which the upcoming-shifts widget is listed. */
    static constexpr auto shiftGlanceWidgetKind = u"ShiftGlanceWidget";

    /**
     * Returns at once. Unless the sheet was decided before, asks `widgets` which widgets are placed; when
     * none is the upcoming-shifts widget, runs `presentWidgetView` on the thread of `navigationController`
     * (nothing when it went meanwhile). Either way the decision is then kept; a failed question keeps
     * nothing, so the next call asks again. No widget list: nothing is asked and nothing shown.
     */
    static void presentAnnounceWidgetViewIfNeeded(const std::shared_ptr<WidgetCenterProtocol> &widgets,
        QObject *navigationController, std::function<void()> presentWidgetView);

    /** The help article on adding widgets, on `host`. */
    [[nodiscard]] static QUrl supportApppleURL(const QString &host);
};

} // namespace kv
