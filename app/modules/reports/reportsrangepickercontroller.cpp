#include "reportsrangepickercontroller.h"

#include <QTime>

namespace kv {

ReportsRangePickerController::ReportsRangePickerController(const QLocale &locale, QObject *parent)
    : ViewController(parent), m_locale(locale)
{
}

ReportsRangePickerController::~ReportsRangePickerController() = default;

void ReportsRangePickerController::setRanges(const reports::ReportRange &shown, const reports::ReportRange &currentWeek)
{
    m_shown = shown;
    m_currentWeek = currentWeek;
}

QString ReportsRangePickerController::draftStartText() const
{
    return reports::reportDayText(m_draft.start, m_locale, QString::fromUtf16(reports::reportRangeDaySkeleton));
}

QString ReportsRangePickerController::draftEndText() const
{
    return reports::reportDayText(m_draft.end, m_locale, QString::fromUtf16(reports::reportRangeDaySkeleton));
}

void ReportsRangePickerController::beginRange()
{
    m_draft = m_shown;
    Q_EMIT draftChanged();
}

QDateTime ReportsRangePickerController::draftDay(bool end) const
{
    return QDateTime((end ? m_draft.end : m_draft.start), QTime(0, 0));
}

void ReportsRangePickerController::editDraft(bool endEdited, const QDateTime &picked)
{
    // The calendar hands back the day's moment on the device: its calendar day there is the day picked (a plain
    // date would be read at midnight UTC, a day off west of it).
    const QDate date = picked.toLocalTime().date();
    if (!date.isValid())
        return;
    (endEdited ? m_draft.end : m_draft.start) = date;
    m_draft = reports::validateReportRange(m_draft, endEdited);
    Q_EMIT draftChanged();
}

void ReportsRangePickerController::draftCurrentWeek()
{
    m_draft = m_currentWeek;
    Q_EMIT draftChanged();
}

void ReportsRangePickerController::applyRange()
{
    if (!m_draft.start.isValid() || !m_draft.end.isValid())
        return;
    Q_EMIT rangeApplied(m_draft.start, m_draft.end);
}

} // namespace kv
