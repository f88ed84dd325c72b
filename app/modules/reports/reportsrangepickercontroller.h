#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "reportmath.h"
#endif

#include "uicomponents/scene/viewcontroller.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * The phone's range picker: a draft of the report's range, edited end by end and kept under a month. Its
 * maker sets the range shown and the current week; the draft starts from the range shown when the picker
 * opens, and Done hands the draft back.
 */
class ReportsRangePickerController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the report makes its range picker")

    Q_PROPERTY(QString draftStartText READ draftStartText NOTIFY draftChanged)
    Q_PROPERTY(QString draftEndText READ draftEndText NOTIFY draftChanged)

public:
    explicit ReportsRangePickerController(const QLocale &locale, QObject *parent = nullptr);
    ~ReportsRangePickerController() override;

    /** The range the report shows and its current week, as they move; the draft keeps what it holds. */
    void setRanges(const reports::ReportRange &shown, const reports::ReportRange &currentWeek);
    [[nodiscard]] const reports::ReportRange &draft() const { return m_draft; }

    [[nodiscard]] QString draftStartText() const;
    [[nodiscard]] QString draftEndText() const;
    /** The draft's first or last day as the calendar that edits it starts from it (its midnight on the device). */
    Q_INVOKABLE QDateTime draftDay(bool end) const;
    /** Opens the draft on the range shown. */
    Q_INVOKABLE void beginRange();
    /** Sets one end of the draft to the day picked; the other follows so the range stays under a month. */
    Q_INVOKABLE void editDraft(bool endEdited, const QDateTime &picked);
    /** The draft becomes the current week. */
    Q_INVOKABLE void draftCurrentWeek();
    /** Done: hands the draft back as the range to show. */
    Q_INVOKABLE void applyRange();

Q_SIGNALS:
    void draftChanged();
    void rangeApplied(QDate start, QDate end);

private:
    QLocale m_locale;
    reports::ReportRange m_shown;
    reports::ReportRange m_currentWeek;
    reports::ReportRange m_draft;
};

} // namespace kv
