/*
 * Derives the picker's row texts and checked row from two stored dates on each read, and turns a
 * chosen row back into a date that it only signals; setWeeks is what moves the check.
 */
#include "reportsweekpickercontroller.h"
#include "reportmath.h"

#include "foundation/localized.h"

namespace kv {

ReportsWeekPickerController::ReportsWeekPickerController(const QLocale &locale, QObject *parent)
    : ViewController(parent), m_locale(locale)
{
}

ReportsWeekPickerController::~ReportsWeekPickerController() = default;

void ReportsWeekPickerController::setWeeks(QDate currentWeekStart, QDate shownStart)
{
    if (currentWeekStart == m_currentWeekStart && shownStart == m_shownStart)
        return;
    m_currentWeekStart = currentWeekStart;
    m_shownStart = shownStart;
    Q_EMIT weeksChanged();
}

QStringList ReportsWeekPickerController::weekRows() const
{
    const QString skeleton = QString::fromUtf16(reports::reportDaySkeleton);
    QStringList rows;
    // A row runs from its first day through six days later, so a start of 3 March is paired with 9
    // March.
    for (const QDate &start : reports::reportWeekStarts(m_currentWeekStart))
        rows.append(localized("DateThroughDate")
                        .arg(reports::reportDayText(start, m_locale, skeleton),
                            reports::reportDayText(start.addDays(6), m_locale, skeleton)));
    return rows;
}

int ReportsWeekPickerController::selectedWeekRow() const
{
    return reports::reportWeekRow(m_shownStart, m_currentWeekStart);
}

void ReportsWeekPickerController::chooseWeek(int row)
{
    if (row < 0 || row >= reports::reportWeekCount || !m_currentWeekStart.isValid())
        return;
    // Each row goes seven days back from the current week: with 15 March as its start, row 2 gives
    // 1 March.
    Q_EMIT weekChosen(m_currentWeekStart.addDays(qint64(-7) * row));
}

} // namespace kv
