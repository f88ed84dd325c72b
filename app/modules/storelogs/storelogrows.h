#pragma once

// The rows the store-log screens show: the day list (day headers, entries, days without entries, the
// message of an empty list) and the entry detail (the entry, its photos, its replies and theirs).

#include "foundation/qmlid.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** One row of the day list. */
struct StoreLogListRow {
    Q_GADGET
    QML_VALUE_TYPE(storeLogListRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(int index MEMBER index CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString priorityMarks MEMBER priorityMarks CONSTANT)
    Q_PROPERTY(QString priorityName MEMBER priorityName CONSTANT)
    Q_PROPERTY(QString priorityColor MEMBER priorityColor CONSTANT)
    Q_PROPERTY(QString priorityText MEMBER priorityText CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool subscribed MEMBER subscribed CONSTANT)
    Q_PROPERTY(QString repliesText MEMBER repliesText CONSTANT)
    Q_PROPERTY(QString viewsText MEMBER viewsText CONSTANT)
    Q_PROPERTY(bool unread MEMBER unread CONSTANT)
    Q_PROPERTY(bool repliesUnread MEMBER repliesUnread CONSTANT)
    Q_PROPERTY(bool hasPhoto MEMBER hasPhoto CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)

public:
    enum Kind { Header = 0, Entry = 1, EmptyDay = 2, EmptyList = 3 };
    Q_ENUM(Kind)

    int kind = Header;
    /** The entry's position in the model's shown list; -1 for headers. */
    int index = -1;
    /** Header: the day. Entry: the daily log's title or the staff journal's employee. Empty list: its message. */
    QString title;
    /** Daily log: subject and issue. Staff journal: type, topic and action. */
    QString subtitle;
    QString detail;
    QString message;
    QString author;
    QString priorityMarks;
    QString priorityName;
    QString priorityColor;
    QString priorityText;
    QString time;
    /** The day the entry was written, which may differ from the business day it is filed under. */
    QString date;
    /** The user follows the entry's replies. */
    bool subscribed = false;
    QString repliesText;
    QString viewsText;
    bool unread = false;
    bool repliesUnread = false;
    bool hasPhoto = false;
    bool today = false;
    QString key;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const StoreLogListRow &) const = default;
};

/** One row of the entry detail. */
struct StoreLogDetailRow {
    Q_GADGET
    QML_VALUE_TYPE(storeLogDetailRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString author MEMBER author CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString priorityMarks MEMBER priorityMarks CONSTANT)
    Q_PROPERTY(QString priorityName MEMBER priorityName CONSTANT)
    Q_PROPERTY(QString priorityColor MEMBER priorityColor CONSTANT)
    Q_PROPERTY(QString priorityText MEMBER priorityText CONSTANT)
    Q_PROPERTY(QString readersText MEMBER readersText CONSTANT)
    Q_PROPERTY(QString readers MEMBER readers CONSTANT)
    Q_PROPERTY(bool read MEMBER read CONSTANT)
    Q_PROPERTY(QString replyId READ replyIdText CONSTANT)
    Q_PROPERTY(bool ofReply READ ofReply CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(bool canEdit MEMBER canEdit CONSTANT)
    Q_PROPERTY(QString attachmentId READ attachmentIdText CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)
    Q_PROPERTY(bool subscribed MEMBER subscribed CONSTANT)
    Q_PROPERTY(bool isImage MEMBER isImage CONSTANT)

public:
    enum Kind { Entry = 0, Attachment = 1, Reply = 2 };
    Q_ENUM(Kind)

    int kind = Entry;
    /** The entry: the daily log's title or the staff journal's employee. */
    QString title;
    /** The entry, as its day-list row: the daily log's subject, or the staff journal's type and topic. */
    QString subtitle;
    /** The entry: the daily log's issue, or the staff journal's action. */
    QString detail;
    QString message;
    QString author;
    QString time;
    QString priorityMarks;
    QString priorityName;
    QString priorityColor;
    QString priorityText;
    QString readersText;
    /** Who has read the entry or reply, while the readers are shown; empty otherwise or when nobody has. */
    QString readers;
    /** A reply the signed-in user has read (entries are read once opened). */
    bool read = true;
    /** A reply's id, or the reply an attachment row belongs to; 0 for none. */
    std::int64_t replyId = 0;
    QString fileName;
    /** A reply the signed-in user may still change or delete. */
    bool canEdit = false;
    /** An attachment row's attachment. */
    std::int64_t attachmentId = 0;
    /** The day an entry was created or a reply written, beside its time. */
    QString date;
    /** The signed-in user follows the entry's replies. */
    bool subscribed = false;
    /** An attachment that is a picture (another file shows a document mark). */
    bool isImage = false;
    QString key;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    [[nodiscard]] QString replyIdText() const { return qmlid::text(replyId); }
    [[nodiscard]] QString attachmentIdText() const { return qmlid::text(attachmentId); }
    [[nodiscard]] bool ofReply() const { return replyId != 0; }
    bool operator==(const StoreLogDetailRow &) const = default;
};

} // namespace kv
