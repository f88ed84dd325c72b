#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "availableshiftsfilter.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AnalyticsLoggerProtocol;

/**
 * The filter sheet's state: an edited copy of the saved filter, the hour labels of its time limits with
 * their offsets, and the job, schedule and location choices. Only save() writes the saved filter; the sheet's
 * Done and Cancel are handed to the day that opened it, which saves or drops the edit.
 */
class AvailableShiftsFilterViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail makes the filter")

    Q_PROPERTY(bool isPreApproved READ isPreApproved NOTIFY filterChanged)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY filterChanged)
    Q_PROPERTY(QString startTimeString READ startTimeString WRITE setStartTimeString NOTIFY filterChanged)
    Q_PROPERTY(QString endTimeString READ endTimeString WRITE setEndTimeString NOTIFY filterChanged)
    Q_PROPERTY(QStringList availableStartTimeRange READ availableStartTimeRange NOTIFY filterChanged)
    Q_PROPERTY(QStringList availableEndTimeRange READ availableEndTimeRange NOTIFY filterChanged)
    Q_PROPERTY(bool showEndTimeFilter READ showEndTimeFilter CONSTANT)
    Q_PROPERTY(QStringList jobNames READ jobNames CONSTANT)
    Q_PROPERTY(QList<bool> jobsSelected READ jobsSelected NOTIFY filterChanged)
    Q_PROPERTY(QStringList scheduleNames READ scheduleNames CONSTANT)
    Q_PROPERTY(QList<bool> schedulesSelected READ schedulesSelected NOTIFY filterChanged)
    Q_PROPERTY(QStringList locationNames READ locationNames CONSTANT)
    Q_PROPERTY(QList<bool> locationsSelected READ locationsSelected NOTIFY filterChanged)

public:
    enum Choice { Job, Schedule, Location };
    Q_ENUM(Choice)

    AvailableShiftsFilterViewModel(std::vector<std::shared_ptr<const JobDTO>> jobs,
        std::vector<std::shared_ptr<const ScheduleDTO>> schedules, std::vector<QString> locationNames,
        AvailableShiftsFilterDataSourceProtocol *dataSource, bool showEndTimeFilter,
        std::shared_ptr<AnalyticsLoggerProtocol> logger = nullptr, QObject *parent = nullptr);
    ~AvailableShiftsFilterViewModel() override;

    /** "12:00 AM" … "11:00 PM": the wall-clock hours of any day, so no day's clock change repeats or drops one. */
    [[nodiscard]] static const QStringList &hourLabels();

    [[nodiscard]] const AvailableShiftsFilterModel &filterModel() const { return m_model; }
    [[nodiscard]] bool isPreApproved() const { return m_model.isPreApproved; }
    [[nodiscard]] bool requiresApproval() const { return m_model.requiresApproval; }
    /** The label of the start limit; a saved offset outside the day reads as its nearest hour. */
    [[nodiscard]] QString startTimeString() const;
    [[nodiscard]] QString endTimeString() const;
    /** Stores the label's position as the start offset; an unknown label counts as the first. */
    void setStartTimeString(const QString &label);
    void setEndTimeString(const QString &label);
    /** Every start before the chosen end. */
    [[nodiscard]] QStringList availableStartTimeRange() const;
    /** Every end at least an hour after the chosen start. */
    [[nodiscard]] QStringList availableEndTimeRange() const;
    [[nodiscard]] bool showEndTimeFilter() const { return m_showEndTimeFilter; }
    [[nodiscard]] QStringList jobNames() const;
    [[nodiscard]] QList<bool> jobsSelected() const;
    [[nodiscard]] QStringList scheduleNames() const;
    [[nodiscard]] QList<bool> schedulesSelected() const;
    [[nodiscard]] QStringList locationNames() const;
    [[nodiscard]] QList<bool> locationsSelected() const;

    Q_INVOKABLE void togglePreApproved();
    Q_INVOKABLE void toggleRequiresApproval();
    /** Adds the choice at that row, or takes it out when it is chosen; rows outside the list do nothing. */
    Q_INVOKABLE void select(kv::AvailableShiftsFilterViewModel::Choice choice, int row);
    /** Writes the edited filter as the saved one. */
    Q_INVOKABLE void save();
    /** The edited filter becomes empty; nothing is saved. */
    Q_INVOKABLE void reset();
    /** The sheet's Done: the day saves the edited filter and shows its shifts through it. */
    Q_INVOKABLE void done();
    /** The sheet's Cancel: the day closes it and keeps the saved filter. */
    Q_INVOKABLE void cancel();

    /** What Done records: the chosen type, times, jobs, schedules and locations, each joined with ", ". */
    [[nodiscard]] std::map<QString, std::optional<QString>> doneProperties() const;

    // The sheet's three buttons, each recorded as a click of the filter's page.
    Q_INVOKABLE void logCancelAction() const;
    Q_INVOKABLE void logResetAction() const;
    Q_INVOKABLE void logDoneAction() const;

Q_SIGNALS:
    void filterChanged();
    void finished();
    void cancelled();

private:
    [[nodiscard]] int clampedStart() const;
    [[nodiscard]] int clampedEnd() const;

    std::vector<std::shared_ptr<const JobDTO>> m_jobs;
    std::vector<std::shared_ptr<const ScheduleDTO>> m_schedules;
    std::vector<QString> m_locations;
    AvailableShiftsFilterDataSourceProtocol *m_dataSource;
    bool m_showEndTimeFilter;
    AvailableShiftsFilterModel m_model;
    std::shared_ptr<AnalyticsLoggerProtocol> m_logger;
};

} // namespace kv
