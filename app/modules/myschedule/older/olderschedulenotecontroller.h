#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * The whole note of one of the user's shifts, read-only, with the shift's owner. The day opens it on the
 * note it has at that moment and drops it once Close asks to go.
 */
class OlderScheduleNoteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day detail opens a shift's note")

    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString owner READ owner CONSTANT)

public:
    OlderScheduleNoteController(QString text, QString owner, QObject *parent = nullptr);
    ~OlderScheduleNoteController() override;

    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QString owner() const { return m_owner; }

    /** The page's Close: the day drops the note. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void closed();

private:
    QString m_text;
    QString m_owner;
};

} // namespace kv
