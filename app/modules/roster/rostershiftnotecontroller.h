#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * The whole note of one shift, read-only, under the employee's name. The roster shows it when a row's note
 * is tapped; Close (or the sheet dismissed) hides it.
 */
class RosterShiftNoteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster makes its shift notes")

    Q_PROPERTY(bool noteShown READ noteShown NOTIFY noteChanged)
    Q_PROPERTY(QString noteEmployee READ noteEmployee NOTIFY noteChanged)
    Q_PROPERTY(QString noteText READ noteText NOTIFY noteChanged)

public:
    explicit RosterShiftNoteController(QObject *parent = nullptr);
    ~RosterShiftNoteController() override;

    /** Shows `note`, written on a shift of `employee`. */
    void show(const QString &employee, const QString &note);

    [[nodiscard]] bool noteShown() const { return m_shown; }
    [[nodiscard]] const QString &noteEmployee() const { return m_employee; }
    [[nodiscard]] const QString &noteText() const { return m_text; }

    Q_INVOKABLE void closeShiftNote();

Q_SIGNALS:
    void noteChanged();

private:
    bool m_shown = false;
    QString m_employee;
    QString m_text;
};

} // namespace kv
