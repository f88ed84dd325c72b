#pragma once

#include "foundation/qmlid.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** One request of the employee's list as its row shows it. */
struct TimeOffRequestRow {
    Q_GADGET
    QML_VALUE_TYPE(timeOffRequestRow)
    // A number as QML has them: ids stay far below 2^53.
    Q_PROPERTY(QString requestId READ requestIdText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString dates MEMBER dates CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(QString statusKey MEMBER statusKey CONSTANT)
    Q_PROPERTY(bool deletable MEMBER deletable CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    qint64 requestId = 0;
    /** The kind's title, for paid time off with its reason type's name. */
    QString title;
    /** The kind's icon: a request to work has its own, every other kind the request-off one. */
    QString icon;
    /** The day, or the first and last days. */
    QString dates;
    /** The times of day, "All Day", or the chosen shifts' names. */
    QString subtitle;
    /** The request's comments: not drawn, they pick the row out in look-ups. */
    QString reason;
    /** The status as shown; empty for requests to work or off. */
    QString status;
    /** "PendingApproval", "Approved", "Denied" or empty. */
    QString statusKey;
    /** Not denied, and the user may edit requests: it can be picked for deletion. */
    bool deletable = false;
    bool selected = false;

    [[nodiscard]] QString requestIdText() const { return qmlid::text(requestId); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(requestId); }
    bool operator==(const TimeOffRequestRow &) const = default;
};

/** One line of the balance block: the balance's description and the hours left. */
struct PTOBalanceRow {
    Q_GADGET
    QML_VALUE_TYPE(ptoBalanceRow)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString hours MEMBER hours CONSTANT)

public:
    int position = 0;
    QString description;
    /** " - <hours> hours". */
    QString hours;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(position); }
    bool operator==(const PTOBalanceRow &) const = default;
};

} // namespace kv
