#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** User-perceived characters of a text: an emoji or a letter with its accents counts once. */
[[nodiscard]] int graphemeCount(const QString &text);

/**
 * The note of a shift while it is edited: a change that would make the note longer than the limit is
 * refused whole (a paste that would pass it inserts nothing); a note already over the limit may only be
 * cleared or shortened below it. Save hands the text back once; Close hands back nothing.
 */
class ShiftNoteEditor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a shift's note row opens it")

    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

public:
    static constexpr int limit = 2000;

    ShiftNoteEditor(QString note, QString subtitle, QObject *parent = nullptr);

    [[nodiscard]] const QString &text() const { return m_text; }
    [[nodiscard]] static QString title();
    [[nodiscard]] const QString &subtitle() const { return m_subtitle; }
    /** A change was taken since the editor opened (the text may be back where it started). */
    [[nodiscard]] bool typed() const { return m_typed; }

    /** The text the field would have after an edit; false (the field keeps its text) when refused. */
    Q_INVOKABLE bool proposeText(const QString &candidate);
    Q_INVOKABLE void save();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void textChanged();
    void saved(const QString &note);
    void closed();

private:
    QString m_text;
    QString m_subtitle;
    bool m_typed = false;
};

} // namespace kv
