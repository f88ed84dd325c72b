#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "olderrosterday.h"
#include "olderrosterrows.h"

#include "models/shift.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <map>
#include <vector>

namespace kv {

/**
 * The older roster on phones: one store day as its day parts, within each its schedules, within each one
 * row per shift; an employee's row opens into the employee's shifts of the day and a contact row. The
 * day's notes come first, under a header that opens and closes them. The user steps between days, picks a
 * date and filters day parts and schedules; nothing is edited.
 */
class OlderRosterListViewController : public kv::OlderRosterDay {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older roster's coordinator makes its screen")

    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)

public:
    enum RowKind {
        DayNotesHeader = OlderRosterRowKind::DayNotesHeader,
        DayNote = OlderRosterRowKind::DayNote,
        DayPart = OlderRosterRowKind::DayPart,
        Schedule = OlderRosterRowKind::Schedule,
        Employee = OlderRosterRowKind::Employee,
        ExpandedShift = OlderRosterRowKind::ExpandedShift,
        Contact = OlderRosterRowKind::Contact,
        NoShifts = OlderRosterRowKind::NoShifts,
    };
    Q_ENUM(RowKind)

    explicit OlderRosterListViewController(Dependencies deps, QObject *parent = nullptr);

    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<OlderRosterRow> &rowModel() const { return m_rows; }

    Q_INVOKABLE void toggleDayNotes();
    /** Opens an employee's row, or closes it when it is the open one; an open shift does not open. */
    Q_INVOKABLE void toggleRow(const QString &key);

Q_SIGNALS:
    /** A row opened; `lastRow` is the index of its last row (the contact row), to be brought into view. */
    void rowOpened(int lastRow);

protected:
    void drawDay() override;

private:
    [[nodiscard]] OlderRosterRow employeeRow(const older::Shift &shift, const QString &key) const;
    void rebuildRows();

    struct ScheduleSection {
        QString name;
        std::vector<older::ShiftPtr> shifts;
    };
    struct DayPartSection {
        older::ClientShift part;
        std::vector<ScheduleSection> schedules;
    };

    GadgetListModel<OlderRosterRow> m_rows;
    bool m_notesOpen = false;
    QString m_openRow;
    std::vector<DayPartSection> m_sections;
    std::map<QString, std::vector<older::ShiftPtr>> m_shiftsByEmployee;
};

} // namespace kv
