#pragma once

// Qt before the project's headers: moc parses those only once Qt has set up its own definitions.
#include <QObject>

#include "dto/availability/availabilityentrydto.h"
#include "dto/schedule/employeedto.h"
#include "foundation/qmlid.h"
#include "roster/rosterrequiredemployees.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace kv {

/** One line of the employee chooser: a group heading, an employee, or a time the employee is available. */
struct EmployeeChooserRow {
    Q_GADGET
    QML_VALUE_TYPE(employeeChooserRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(int status MEMBER status CONSTANT)
    Q_PROPERTY(bool minor MEMBER minor CONSTANT)
    Q_PROPERTY(QString employeeId READ employeeIdText CONSTANT)
    Q_PROPERTY(bool choosable READ choosable CONSTANT)
    Q_PROPERTY(QString wellness MEMBER wellness CONSTANT)

public:
    enum Kind { Heading = 0, Employee = 1, Range = 2, Empty = 3 };

    int kind = Heading;
    QString text;
    int status = 1; ///< headings: 0 unavailable, 1 available, 2 partially available
    bool minor = false;
    std::int64_t employeeId = -1; ///< -1 for a heading
    QString key;
    /** An employee's wellness image ("wellness-green", ...); none without the survey or its data. */
    QString wellness;

    [[nodiscard]] QString employeeIdText() const { return qmlid::text(employeeId); }
    /** An employee's own line or one of its ranges. */
    [[nodiscard]] bool choosable() const { return employeeId >= 0; }
    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const EmployeeChooserRow &) const = default;
};

/**
 * Who may work a shift, grouped by their approved availability on the shift's weekday (available all day,
 * partially, unavailable) under a search by name. An employee the store requires a regular schedule or a
 * good-faith estimate for is refused with an alert; any other choice is handed to the opener.
 */
class EmployeeChooser : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shift form opens its chooser")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    /** Its refusals, drawn over the chooser itself: it stays open beneath them. */
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    using Availability = std::map<std::int64_t, std::vector<AvailabilityEntryDTO>>;

    EmployeeChooser(std::vector<EmployeeDTOPtr> candidates, QString title, std::optional<int> weekday,
        Availability availability, std::optional<RosterRequiredEmployees> required, bool showsWellness = false,
        QObject *parent = nullptr);
    ~EmployeeChooser() override;

    [[nodiscard]] const QString &title() const { return m_title; }
    [[nodiscard]] const QString &searchText() const { return m_search; }
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] const QList<EmployeeChooserRow> &items() const { return m_rows.items(); }
    /** Refusals of a choice, the chooser's own and its opener's. */
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    Q_INVOKABLE void setSearchText(const QString &text);
    /** A line of an employee was tapped (its own line or one of its ranges). */
    Q_INVOKABLE void choose(const QString &employeeId);
    void choose(std::int64_t employeeId);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void searchTextChanged();
    void chosen(const kv::EmployeeDTOPtr &employee);
    void cancelled();

private:
    void rebuild();

    std::vector<EmployeeDTOPtr> m_candidates;
    QString m_title;
    std::optional<int> m_weekday;
    Availability m_availability;
    std::optional<RosterRequiredEmployees> m_required;
    /** The user sees wellness marks (employee permission 400) and the store runs the survey. */
    bool m_showsWellness = false;
    AlertPresenter m_alerts;
    QString m_search;
    GadgetListModel<EmployeeChooserRow> m_rows;
};

} // namespace kv
