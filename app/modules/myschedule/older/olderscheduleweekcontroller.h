#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "myschedulehelper.h"

#include <optional>
#include <utility>

namespace kv {

/**
 * Which of the store's schedules are posted for one week of the list: its title with the count, its mark,
 * and each schedule's status. The week list hands it the week it opens, again after each load, and closes
 * it when the page's Back asks to go.
 */
class OlderScheduleWeekController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the week list opens a week's posting status")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY weekChanged)
    Q_PROPERTY(bool allPosted READ allPosted NOTIFY weekChanged)
    Q_PROPERTY(QStringList rows READ rows NOTIFY weekChanged)

public:
    struct Week {
        /** Its place in the list: 0 is this week, 1 the next. */
        int index = 0;
        OlderScheduleWeek dates;
        /** The store's schedules by name: those of the first cached week. */
        QStringList storeSchedules;
        /** Each schedule's status in the week, by name; none when the cache holds no such week. */
        std::optional<QMap<QString, QString>> statuses;
    };

    explicit OlderScheduleWeekController(bool isPad, QObject *parent = nullptr);
    ~OlderScheduleWeekController() override;

    [[nodiscard]] bool isPad() const { return m_isPad; }
    /** Shows that week in place of the one shown. */
    void show(Week week);
    /** Shows no week: no title, no mark, no rows. */
    void clear();

    /** The week's posted schedules, and the store's schedules; 0 and 0 without a week. */
    [[nodiscard]] std::pair<int, int> postedCounts() const;
    /** "THIS WEEK, 2 of 2 posted" ("Schedules: 2 of 2 posted" on a tablet). */
    [[nodiscard]] QString title() const;
    /** Every schedule of the store is posted for the week. */
    [[nodiscard]] bool allPosted() const;
    /** "Front - Schedule Status: Posted": the store's schedules by name, each with its status in the week. */
    [[nodiscard]] QStringList rows() const;

    /** The page's Back (phones): the list closes the week. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void weekChanged();
    void closed();

private:
    bool m_isPad;
    std::optional<Week> m_week;
};

} // namespace kv
