#pragma once

#include "foundation/qmlid.h"

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include <QString>
#include <qqmlregistration.h>

namespace kv::todos {

/** One row of the to-do list: a section header, a to-do, or the placeholder of an empty section. */
struct ToDoListRow {
    Q_GADGET
    QML_VALUE_TYPE(toDoListRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(int section MEMBER section CONSTANT)
    Q_PROPERTY(QString toDoId READ toDoIdText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString roleText MEMBER roleText CONSTANT)
    Q_PROPERTY(QString nameText MEMBER nameText CONSTANT)
    Q_PROPERTY(QString dueText MEMBER dueText CONSTANT)
    Q_PROPERTY(QString statusText MEMBER statusText CONSTANT)
    Q_PROPERTY(QString statusColor MEMBER statusColor CONSTANT)
    Q_PROPERTY(bool overdue MEMBER overdue CONSTANT)
    Q_PROPERTY(bool complete MEMBER complete CONSTANT)
    Q_PROPERTY(bool canComplete MEMBER canComplete CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy CONSTANT)
    Q_PROPERTY(bool offersStatus MEMBER offersStatus CONSTANT)
    Q_PROPERTY(bool offersDelete MEMBER offersDelete CONSTANT)
    Q_PROPERTY(int priority MEMBER priority CONSTANT)
    Q_PROPERTY(bool hasAlert MEMBER hasAlert CONSTANT)
    Q_PROPERTY(bool recurring MEMBER recurring CONSTANT)
    Q_PROPERTY(bool hasComments MEMBER hasComments CONSTANT)
    Q_PROPERTY(bool hasPhotos MEMBER hasPhotos CONSTANT)

public:
    enum Kind { header = 0, toDo = 1, placeholder = 2 };

    int kind = toDo;
    int section = 0;
    qint64 toDoId = 0;
    /** The header's title, the to-do's subject, or the placeholder's text. */
    QString title;
    QString roleText;
    QString nameText;
    QString dueText;
    QString statusText;
    QString statusColor;
    bool overdue = false;
    bool complete = false;
    /** The complete button takes touches: the user's own list. */
    bool canComplete = false;
    /** Its status write is on its way. */
    bool busy = false;
    /** The row's swipe offers Status: the user's own list. */
    bool offersStatus = false;
    /** The row's swipe offers Delete: the user created the to-do. */
    bool offersDelete = false;
    /** 0 high, 1 low, 2 normal. */
    int priority = 2;
    bool hasAlert = false;
    bool recurring = false;
    bool hasComments = false;
    bool hasPhotos = false;

    /** The id as QML reads numbers. */
    [[nodiscard]] QString toDoIdText() const { return qmlid::text(toDoId); }
    [[nodiscard]] QString diffIdentifier() const
    {
        return QString::number(kind) + u':' + QString::number(section) + u':' + QString::number(toDoId);
    }
    bool operator==(const ToDoListRow &) const = default;
};

/** One comment of the detail: who wrote it, when, and what. */
struct ToDoCommentRow {
    Q_GADGET
    QML_VALUE_TYPE(toDoCommentRow)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)

public:
    int index = 0;
    QString author;
    QString text;
    QString dateText;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(index); }
    bool operator==(const ToDoCommentRow &) const = default;
};

/**
 * One photo of the detail or the form: its server id and, once known, an http(s) address to show it from;
 * a photo picked in the form shows from its own file.
 */
struct ToDoPhotoRow {
    Q_GADGET
    QML_VALUE_TYPE(toDoPhotoRow)
    Q_PROPERTY(QString photoId READ photoIdText CONSTANT)
    Q_PROPERTY(QString source MEMBER source CONSTANT)

public:
    qint64 photoId = 0;
    /** Empty until an address is known, and for any address that is not http or https. */
    QString source;
    /** A photo picked on the device (no server id yet) is known by its file. */
    QString key;

    [[nodiscard]] QString photoIdText() const { return qmlid::text(photoId); }
    [[nodiscard]] QString diffIdentifier() const { return key.isEmpty() ? QString::number(photoId) : key; }
    bool operator==(const ToDoPhotoRow &) const = default;
};

} // namespace kv::todos
