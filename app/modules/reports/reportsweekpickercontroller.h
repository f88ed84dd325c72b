#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <qqmlregistration.h>

namespace kv {

/**
 * The tablet's week picker: the current week and the 51 before it, the week shown checked. Its maker sets
 * the weeks whenever the report's range moves; Done hands the chosen week's first day back.
 */
class ReportsWeekPickerController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the report makes its week picker")

    Q_PROPERTY(QStringList weekRows READ weekRows NOTIFY weeksChanged)
    Q_PROPERTY(int selectedWeekRow READ selectedWeekRow NOTIFY weeksChanged)

public:
    explicit ReportsWeekPickerController(const QLocale &locale, QObject *parent = nullptr);
    ~ReportsWeekPickerController() override;

    /** The current week's first day (the newest row) and the first day of the week the report shows. */
    void setWeeks(QDate currentWeekStart, QDate shownStart);

    [[nodiscard]] QStringList weekRows() const;
    [[nodiscard]] int selectedWeekRow() const;
    /** Chooses the week of that row (0 the current week, up to 51 weeks back); a row past them does nothing. */
    Q_INVOKABLE void chooseWeek(int row);

Q_SIGNALS:
    void weeksChanged();
    void weekChosen(QDate start);

private:
    QLocale m_locale;
    QDate m_currentWeekStart;
    QDate m_shownStart;
};

} // namespace kv
