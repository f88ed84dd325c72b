#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrosterday.h"
#include "olderrosterrows.h"
#include "rostertimeline.h"

#include "models/shift.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <map>
#include <optional>

namespace kv {

/**
 * The older roster on tablets: one store day as a time line, one row per shift under each schedule, on an
 * axis from the day's earliest shift to its latest, with the hour labels, the day parts' bands and a line at
 * the current time while the day's shifts run. A row's tap opens its employee's detail and marks the row.
 */
class OlderRosterChartViewController : public kv::OlderRosterDay {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster's coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *chartRows READ chartRows CONSTANT)
    Q_PROPERTY(int axisHours READ axisHours NOTIFY dayChanged)
    Q_PROPERTY(QStringList hourLabels READ hourLabels NOTIFY dayChanged)
    Q_PROPERTY(QString chartTitle READ chartTitle NOTIFY dayChanged)
    Q_PROPERTY(int nowMinutes READ nowMinutes NOTIFY nowChanged)
    Q_PROPERTY(QString nowText READ nowText NOTIFY nowChanged)

public:
    explicit OlderRosterChartViewController(Dependencies deps, QObject *parent = nullptr);

    [[nodiscard]] QAbstractItemModel *chartRows() { return &m_chartRows; }
    [[nodiscard]] const GadgetListModel<OlderRosterChartRow> &chartRowModel() const { return m_chartRows; }
    [[nodiscard]] const rostertimeline::Axis &axis() const { return m_axis; }
    [[nodiscard]] int axisHours() const { return m_axis.hours; }
    /** The day, " - " and the day parts shown. */
    [[nodiscard]] QString chartTitle() const;
    /** Minutes from the axis' origin to now while the day's shifts run; -1 otherwise. */
    [[nodiscard]] int nowMinutes() const { return m_nowMinutes; }
    [[nodiscard]] QString nowText() const { return m_nowText; }
    /** The x of minutes past the axis' origin on a view of that width. */
    Q_INVOKABLE double chartX(double width, int minutes) const;
    Q_INVOKABLE double barWidth(double width, int startMinutes, int endMinutes) const;
    /** The hour labels' texts, one more than hours; their centres by chartX(width, 60 × index). */
    [[nodiscard]] QStringList hourLabels() const;
    /** The day parts' bands of the day on a chart of that width (olderRosterBand values). */
    Q_INVOKABLE QVariantList bands(double width) const;
    /** Moves the current-time line to now, and takes it away once the day's last shift has ended. */
    Q_INVOKABLE void timeLineTick();
    /** Opens the detail of a chart row's shift (its row turns active); nothing for another row. */
    Q_INVOKABLE void openDetail(const QString &key);

Q_SIGNALS:
    void nowChanged();

protected:
    void drawDay() override;
    bool detailClosing() override;

private:
    void rebuildChart();
    [[nodiscard]] Instant now() const;

    GadgetListModel<OlderRosterChartRow> m_chartRows;
    rostertimeline::Axis m_axis;
    std::optional<Instant> m_earliest;
    std::optional<Instant> m_latest;
    int m_nowMinutes = -1;
    QString m_nowText;
    QTimer m_timeLineTimer;
    QString m_detailKey;
    std::map<QString, older::ShiftPtr> m_chartShifts;
};

} // namespace kv
