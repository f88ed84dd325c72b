#pragma once

// Qt before the project's headers: moc parses those only once Qt has set up its own definitions.
#include <QObject>

#include "shiftformrules.h"

#include "dto/schedule/employeedto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/joblocationdto.h"
#include "dto/schedule/scheduledto.h"
#include "roster/rostershiftviewmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <optional>
#include <vector>

namespace kv {

class RosterModel;

/**
 * One shift of the form: its employee, start, end, schedule, job, job location and note, the choices each
 * row offers and how a choice in one row changes the others. The value is never stored: it is made from
 * the rows whenever it is read, and is none while a piece is missing.
 */
class ShiftSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shift form makes its sections")

    Q_PROPERTY(int number READ number CONSTANT)
    Q_PROPERTY(QString employeeName READ employeeName NOTIFY changed)
    Q_PROPERTY(bool employeeLocked READ employeeLocked NOTIFY changed)
    Q_PROPERTY(bool canChooseEmployee READ canChooseEmployee NOTIFY changed)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QString scheduleText READ scheduleText NOTIFY changed)
    Q_PROPERTY(QString jobText READ jobText NOTIFY changed)
    Q_PROPERTY(QString locationText READ locationText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(bool hasNote READ hasNote NOTIFY changed)
    Q_PROPERTY(QString mealBreakText READ mealBreakText CONSTANT)
    Q_PROPERTY(bool hasMealBreakPlan READ hasMealBreakPlan CONSTANT)

public:
    /** The rows whose choices come from a wheel. */
    enum class Row { Start, End, Schedule, Job, Location };
    Q_ENUM(Row)

    struct Context {
        QPointer<RosterModel> model;
        FormDataMode mode = FormDataMode::undefined;
        bool isJobScheduleMappingAllowed = false;
        int minuteStep = 15;
    };

    ShiftSection(int number, RosterShiftViewModel value, Context context, QObject *parent = nullptr);
    ~ShiftSection() override;

    [[nodiscard]] int number() const { return m_number; }
    [[nodiscard]] const RosterShiftViewModel &shiftVM() const { return m_value; }
    [[nodiscard]] QString employeeName() const;
    [[nodiscard]] bool employeeLocked() const { return m_employeeLocked; }
    /** The employee row opens the chooser: more than one candidate and not locked. */
    [[nodiscard]] bool canChooseEmployee() const;
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] QString scheduleText() const;
    [[nodiscard]] QString jobText() const;
    [[nodiscard]] QString locationText() const;
    [[nodiscard]] QString noteText() const;
    [[nodiscard]] bool hasNote() const { return m_note.has_value(); }
    [[nodiscard]] const std::optional<QString> &note() const { return m_note; }
    [[nodiscard]] QString mealBreakText() const;
    /** The shift carries a meal-and-break list, even an empty one: the form then shows its line. */
    [[nodiscard]] bool hasMealBreakPlan() const;

    [[nodiscard]] const std::vector<EmployeeDTOPtr> &employeeChoices() const { return m_employees; }
    [[nodiscard]] const EmployeeDTOPtr &employee() const { return m_employee; }
    [[nodiscard]] std::optional<Instant> formStartDate() const;
    [[nodiscard]] std::optional<Instant> formEndDate() const;
    /** What the section still misses ("Select job location", ...); empty when its value is complete. */
    [[nodiscard]] QString missingText() const;
    /** The edited shift; none while incomplete. */
    [[nodiscard]] std::optional<RosterShiftViewModel> formValue() const;

    /** The texts a wheel offers and the one chosen (-1: none). */
    Q_INVOKABLE QStringList options(kv::ShiftSection::Row row) const;
    Q_INVOKABLE int selectedIndex(kv::ShiftSection::Row row) const;
    /** A line of a wheel was chosen; the rows that depend on it follow. */
    Q_INVOKABLE void choose(kv::ShiftSection::Row row, int index);

    /** An employee of employeeChoices() was chosen; the rows that depend on it follow. */
    void chooseEmployee(const EmployeeDTOPtr &employee);
    void setNote(std::optional<QString> note);
    /** Once a shift was added while editing, no section's owner changes any more. */
    void lockEmployee();

Q_SIGNALS:
    void changed();
    /** An employee was chosen: another shift may be added while it is the section's own employee. */
    void addAnotherAllowed(bool allowed);
    /** A row changed: the section's value as it is now (before the rows depending on it follow). */
    void valueReported(std::optional<kv::RosterShiftViewModel> value);

private:
    [[nodiscard]] std::optional<std::vector<JobDTOPtr>> availableJobs(const EmployeeDTOPtr &employee) const;
    [[nodiscard]] std::optional<std::vector<ScheduleDTOPtr>> sectionSchedules() const;
    [[nodiscard]] std::optional<std::vector<JobDTOPtr>> sectionJobs() const;
    /** The enabled jobs whose default schedule is an enabled schedule posted for the week. */
    [[nodiscard]] std::optional<std::vector<JobDTOPtr>> mappedJobsForHouseShift() const;
    [[nodiscard]] std::vector<EmployeeDTOPtr> editChoices(std::optional<std::int64_t> jobId,
        std::optional<std::int64_t> scheduleId, const EmployeeDTOPtr &houseOf, bool startTest) const;
    [[nodiscard]] EmployeeDTOPtr houseEmployee(const EmployeeDTOPtr &template_) const;
    void buildRows();
    void updateForJob();
    void updateForSchedule();
    void updateForEmployee();
    void report();

    int m_number;
    RosterShiftViewModel m_value;
    Context m_context;
    EmployeeDTOPtr m_sectionEmployee;
    bool m_employeeLocked = false;

    std::vector<EmployeeDTOPtr> m_employees;
    EmployeeDTOPtr m_employee;
    std::optional<int> m_startMinutes; ///< minutes into the day
    std::optional<int> m_endMinutes;
    std::optional<std::vector<ScheduleDTOPtr>> m_schedules;
    ScheduleDTOPtr m_schedule;
    std::optional<std::vector<JobDTOPtr>> m_jobs;
    JobDTOPtr m_job;
    std::optional<std::vector<JobLocationDTOPtr>> m_locations;
    JobLocationDTOPtr m_location;
    std::optional<QString> m_note;
    /** The note was saved in the form: from then on an empty note reads "None", as none does. */
    bool m_noteEdited = false;
};

} // namespace kv
