#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "models/shift.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

namespace kv {

/**
 * One of the employee's own shifts, opened from its calendar marker: a sheet titled by its day, with its
 * day part, its times, and its schedule, job and location (with a trade's state). The module chooses the
 * shift shown; Close or a dismissed sheet empties it.
 */
class AutoPickupShiftDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the auto pick-up module makes its shift details")

    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)
    /** The same past the day, which titles the sheet. */
    Q_PROPERTY(QStringList facts READ facts NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    explicit AutoPickupShiftDetailController(QObject *parent = nullptr);
    ~AutoPickupShiftDetailController() override;

    /** Shows `shift`, of the day part named `dayPart`; `day` titles it when the shift has no day of its own. */
    void show(const older::Shift &shift, const QString &dayPart, QDate day);

    [[nodiscard]] bool shown() const { return !m_lines.isEmpty(); }
    /** The shift's day, its day part's name, its times, and its schedule, job and location (with a trade's state). */
    [[nodiscard]] QStringList lines() const { return m_lines; }
    [[nodiscard]] QStringList facts() const { return m_lines.mid(1); }
    [[nodiscard]] QString title() const { return m_lines.value(0); }

    Q_INVOKABLE void close();

Q_SIGNALS:
    void changed();

private:
    QStringList m_lines;
};

} // namespace kv
