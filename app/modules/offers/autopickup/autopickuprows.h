#pragma once

#include "foundation/qmlid.h"

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

namespace kv {

/** One rule of the auto pick-up and release list. */
struct AutoPickupListRow {
    Q_GADGET
    QML_VALUE_TYPE(autoPickupListRow)
    Q_PROPERTY(QString tradeId READ tradeIdText CONSTANT)
    Q_PROPERTY(bool pickup MEMBER pickup CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QString shiftText MEMBER shiftText CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)

public:
    qint64 tradeId = 0;
    bool pickup = true;
    QString title;
    QString dateText;
    QString shiftText;
    /** Chosen in editing mode, to be deleted with the others chosen. */
    bool chosen = false;
    /** Its details show beside the list (tablets). */
    bool shown = false;

    [[nodiscard]] QString tradeIdText() const { return qmlid::text(tradeId); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(tradeId); }
    bool operator==(const AutoPickupListRow &) const = default;
};

/** One day cell of the auto pick-up month calendar: its state, its shifts and its rules. */
struct AutoPickupCalendarDay {
    Q_GADGET
    QML_VALUE_TYPE(autoPickupCalendarDay)
    Q_PROPERTY(int item MEMBER item CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString dayText MEMBER dayText CONSTANT)
    Q_PROPERTY(QString monthText MEMBER monthText CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool actionable MEMBER actionable CONSTANT)
    Q_PROPERTY(bool highlighted MEMBER highlighted CONSTANT)
    Q_PROPERTY(QStringList shiftTitles MEMBER shiftTitles CONSTANT)
    Q_PROPERTY(QStringList ruleTitles MEMBER ruleTitles CONSTANT)
    Q_PROPERTY(QStringList ruleTexts MEMBER ruleTexts CONSTANT)
    Q_PROPERTY(QVariantList rulePickups MEMBER rulePickups CONSTANT)
    Q_PROPERTY(int selectedShift MEMBER selectedShift CONSTANT)
    Q_PROPERTY(int selectedRule MEMBER selectedRule CONSTANT)

public:
    int item = 0;
    /** "M/d/yyyy", the key of the day's data. */
    QString key;
    QString dayText;
    /** The short month name on the first of a month. */
    QString monthText;
    bool active = true;
    bool today = false;
    /** Rules may be made for the day. */
    bool actionable = true;
    /** The blank marker of the day whose create menu is open. */
    bool highlighted = false;
    QStringList shiftTitles;
    QStringList ruleTitles;
    QStringList ruleTexts;
    QVariantList rulePickups;
    /** The marker whose details are open, -1 for none. */
    int selectedShift = -1;
    int selectedRule = -1;

    bool operator==(const AutoPickupCalendarDay &) const = default;
};

/** One month section of the auto pick-up calendar. */
struct AutoPickupCalendarMonth {
    Q_GADGET
    QML_VALUE_TYPE(autoPickupCalendarMonth)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantList days MEMBER days CONSTANT)

public:
    int index = 0;
    QString title;
    /** AutoPickupCalendarDay values, seven to a row. */
    QVariantList days;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const AutoPickupCalendarMonth &) const = default;
};

/** One store shift in the create form's chooser. */
struct AutoPickupShiftChoice {
    Q_GADGET
    QML_VALUE_TYPE(autoPickupShiftChoice)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
    Q_PROPERTY(QString timeText MEMBER timeText CONSTANT)

public:
    QString key;
    QString name;
    bool chosen = false;
    /** "after 3:00 PM" or "anytime". */
    QString timeText;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const AutoPickupShiftChoice &) const = default;
};

} // namespace kv
