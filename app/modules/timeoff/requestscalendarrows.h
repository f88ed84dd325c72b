#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

namespace kv {

/** One day cell of the requests calendar: its date, state and markers. */
struct RequestsCalendarDay {
    Q_GADGET
    QML_VALUE_TYPE(requestsCalendarDay)
    Q_PROPERTY(int item MEMBER item CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString dayText MEMBER dayText CONSTANT)
    Q_PROPERTY(QString monthText MEMBER monthText CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool requestable MEMBER requestable CONSTANT)
    Q_PROPERTY(bool highlighted MEMBER highlighted CONSTANT)
    Q_PROPERTY(QStringList shiftTitles MEMBER shiftTitles CONSTANT)
    Q_PROPERTY(bool blocked MEMBER blocked CONSTANT)
    Q_PROPERTY(QString blockedText MEMBER blockedText CONSTANT)
    Q_PROPERTY(QStringList requestTitles MEMBER requestTitles CONSTANT)
    Q_PROPERTY(QStringList requestTexts MEMBER requestTexts CONSTANT)
    Q_PROPERTY(QStringList requestTypes MEMBER requestTypes CONSTANT)
    Q_PROPERTY(int selectedShift MEMBER selectedShift CONSTANT)
    Q_PROPERTY(bool blockedSelected MEMBER blockedSelected CONSTANT)
    Q_PROPERTY(int selectedRequest MEMBER selectedRequest CONSTANT)

public:
    int item = 0;
    /** "M/d/yyyy", the key of the day's data. */
    QString key;
    QString dayText;
    /** The short month name on the first of a month. */
    QString monthText;
    bool active = true;
    bool today = false;
    bool requestable = true;
    /** The blank marker of a day whose create menu is open. */
    bool highlighted = false;
    /** The times of the employee's shifts that day. */
    QStringList shiftTitles;
    bool blocked = false;
    /** The blocked shifts. */
    QString blockedText;
    /** Per request: the store's term for its kind, its shifts, and "0" (off) or "1" (work). */
    QStringList requestTitles;
    QStringList requestTexts;
    QStringList requestTypes;
    /** The marker whose details are open, lit while they show: a shift's or a request's index, -1 for none. */
    int selectedShift = -1;
    bool blockedSelected = false;
    int selectedRequest = -1;

    bool operator==(const RequestsCalendarDay &) const = default;
};

/** One month section of the requests calendar. */
struct RequestsCalendarMonth {
    Q_GADGET
    QML_VALUE_TYPE(requestsCalendarMonth)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantList days MEMBER days CONSTANT)

public:
    int index = 0;
    QString title;
    /** RequestsCalendarDay values, seven to a row. */
    QVariantList days;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const RequestsCalendarMonth &) const = default;
};

} // namespace kv
