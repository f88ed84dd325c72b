/*
 * Answers the store log's calls for two journals, the daily log and the staff journal, from lists
 * held in DemoState. Registration seeds both lists; a later call finds its list by the journal's
 * name, resolves the session's user and reads or changes entries under the state's lock. Stored
 * records hold more than a client is shown, so answers pass through view helpers that take out
 * inner keys and work out read marks and counts for the asking user. JSON values are copied when
 * read, so a change is written back step by step, from reply to entry to list.
 */
#include "testserver/routes/demostorelogs.h"

#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demostate.h"
#include "testserver/fixtures.h"
#include "testserver/routes/multipartform.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <QUuid>

#include <array>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Seeded entries and replies are owned by these two ids, and the ownership checks compare them
// with the session's userId. The demo accounts must carry the same ids for their users to change
// what is seeded in their names.
constexpr qint64 demoStoreLogManagerId = 501;
constexpr qint64 demoStoreLogEmployeeId = 502;
// A fixed 24 hours, used only to widen the range call's window. Calendar days are counted with
// QDate instead, since a day with a clock change is 23 or 25 hours long.
constexpr qint64 demoStoreLogDayMs = 24LL * 3600 * 1000;

// Gives the list's name in the state, such as "storelog/dailylog". Seeding and answering both go
// through here, so they meet at the same list.
QString demoStoreLogList(const QString &journal)
{
    return u"storelog/"_s + journal;
}

/** Noon of the demo store's day `daysAgo` days back, and a time of that day. */
qint64 demoStoreLogDay(int daysAgo, int hour = 12, int minute = 0)
{
    // The day is counted back on the calendar of the store's zone and the time set afterwards, so
    // 12:00 stays 12:00 even when a clock change lies between that day and today.
    const QTimeZone zone("America/New_York");
    const QDate day = serverToday(zone).addDays(-daysAgo);
    return QDateTime(day, QTime(hour, minute), zone).toMSecsSinceEpoch();
}

/**
 * How many days back the demo's entry of the morning is filed whose last moment (its writing, its replies and
 * their read marks) falls at that time: today once that moment has passed, the day before while the store's
 * day has barely begun, so that the log never shows as written what is still to come.
 */
int demoStoreLogMorning(int lastHour, int lastMinute)
{
    // With 9:00 as the last moment, an entry seeded at 8:59 store time is filed one day back, and
    // one seeded at 9:00 is filed today.
    return serverNowMSecs() >= demoStoreLogDay(0, lastHour, lastMinute) ? 0 : 1;
}

/** A key no one guesses: an attachment's address carries it instead of the session. */
QString demoStoreLogNewKey()
{
    // Id128 writes the UUID as 32 hex digits without braces or hyphens, so it can stand in a query
    // string without escaping.
    return QUuid::createUuid().toString(QUuid::Id128);
}

/** The demo store's calendar day of a time in milliseconds. */
QDate demoStoreLogStoreDay(double ms)
{
    // Takes a double because that is how a JSON number is read here; a fraction of a millisecond
    // is cut off.
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), QTimeZone("America/New_York")).date();
}

// The name is stored as it was at the time of reading and is only shown. demoStoreLogReadBy
// recognises a reader by userId alone.
QJsonObject demoStoreLogReader(qint64 userId, const QString &name, qint64 at)
{
    return QJsonObject{{u"userId"_s, userId}, {u"name"_s, name}, {u"timestamp"_s, at}};
}

// All readers get the same time. Any id but the manager's is given the employee's name, so the
// helper fits only the two seeded users.
QJsonArray demoStoreLogReaders(std::initializer_list<qint64> ids, qint64 at)
{
    QJsonArray readers;
    for (const qint64 id : ids)
        readers.append(demoStoreLogReader(id, id == demoStoreLogManagerId ? u"Maria Alvarez"_s : u"Eric Chen"_s, at));
    return readers;
}

// Replies keep ownerId for the ownership checks; demoStoreLogReplyView takes it out before a
// client gets the reply.
QJsonObject demoStoreLogReply(qint64 id, qint64 ownerId, const QString &message, qint64 at, QJsonArray readBy)
{
    return QJsonObject{{u"id"_s, id},
        {u"owner"_s, ownerId == demoStoreLogManagerId ? u"Maria Alvarez"_s : u"Eric Chen"_s}, {u"ownerId"_s, ownerId},
        {u"message"_s, message}, {u"timestamp"_s, at}, {u"readBy"_s, readBy}, {u"attachments"_s, QJsonArray()}};
}

// The log date stands at noon of the day whatever the hour, while the creation date takes the
// hour. Read marks follow ten minutes after creation: an entry of hour 7 has its log date at
// 12:00, its creation at 7:00 and its marks at 7:10. A morning entry must therefore give
// demoStoreLogMorning a moment that covers these ten minutes.
QJsonObject demoStoreLogEntry(qint64 id, int daysAgo, int hour, qint64 authorId, const QString &message,
    qint64 priority, std::initializer_list<qint64> readers)
{
    const qint64 created = demoStoreLogDay(daysAgo, hour);
    return QJsonObject{{u"id"_s, id}, {u"logDate"_s, demoStoreLogDay(daysAgo)}, {u"createDate"_s, created},
        {u"author"_s, authorId == demoStoreLogManagerId ? u"Maria Alvarez"_s : u"Eric Chen"_s},
        {u"authorId"_s, authorId}, {u"message"_s, message}, {u"priorityType"_s, priority},
        {u"readBy"_s, demoStoreLogReaders(readers, created + 600000)}, {u"replies"_s, QJsonArray()},
        {u"attachments"_s, QJsonArray()}, {u"subscribed"_s, false}};
}

// All times are worked out once, when the list is seeded, and do not move if the server runs on
// past midnight. The ids of entries, replies and attachments stay below 20001, where DemoState
// starts numbering new records, so a created record never meets a seeded one.
QJsonArray demoStoreLogDailyLogs()
{
    // The morning's entries, each with the time its last moment falls at.
    const int freezerDay = demoStoreLogMorning(9, 0);
    // The entry, its reply and the reply's read mark all use the one freezerDay. Asking
    // demoStoreLogMorning again for each could split them over two days if 9:00 passed in between.
    QJsonObject freezer = demoStoreLogEntry(1701, freezerDay, 7, demoStoreLogManagerId,
        u"Freezer 2 serviced, back to -18 by opening."_s, 1, {demoStoreLogManagerId});
    freezer.insert(u"title"_s, u"Freezer 2 serviced"_s);
    freezer.insert(u"module"_s, u"Operations"_s);
    freezer.insert(u"moduleId"_s, 11);
    freezer.insert(u"subject"_s, u"Cleaning"_s);
    freezer.insert(u"subjectId"_s, 101);
    freezer.insert(u"subscribed"_s, true);
    // The reply at 9:00 is later than the manager's read mark at 7:10, which is why 9:00 counts as
    // this entry's last moment. Only its writer has read it, so the manager's view shows one
    // unread reply.
    freezer.insert(u"replies"_s,
        QJsonArray{demoStoreLogReply(17011, demoStoreLogEmployeeId, u"Checked it again at 9, still at -18."_s,
            demoStoreLogDay(freezerDay, 9),
            demoStoreLogReaders({demoStoreLogEmployeeId}, demoStoreLogDay(freezerDay, 9)))});
    // A seeded attachment names a fixture, while an uploaded one carries its bytes under
    // "content"; demoStoreLogFile chooses by that key. The download key is made anew at each
    // seeding, so an address from an earlier run no longer works.
    freezer.insert(u"attachments"_s,
        QJsonArray{QJsonObject{{u"id"_s, 41}, {u"entryId"_s, 1701}, {u"name"_s, u"freezer.jpg"_s},
            {u"fileType"_s, u"image/jpeg"_s}, {u"attachmentKey"_s, u"storelog/1701/freezer.jpg"_s},
            {u"downloadKey"_s, demoStoreLogNewKey()}, {u"fixture"_s, u"storelog/freezer.jpg"_s}}});

    // Written at 9:00 and marked as read at 9:10, so until 9:10 it is filed under the day before.
    QJsonObject delivery = demoStoreLogEntry(1702, demoStoreLogMorning(9, 10), 9, demoStoreLogEmployeeId,
        u"Produce delivery came at 8:10; everything shelved by 9."_s, 0, {demoStoreLogEmployeeId});
    delivery.insert(u"title"_s, u"Late produce delivery"_s);
    delivery.insert(u"module"_s, u"Operations"_s);
    delivery.insert(u"moduleId"_s, 11);
    delivery.insert(u"subject"_s, u"Deliveries"_s);
    delivery.insert(u"subjectId"_s, 102);

    // The day before today is over at any hour, so the entry at 15:00 and its reply at 16:00 need
    // no check by demoStoreLogMorning.
    QJsonObject spill = demoStoreLogEntry(1703, 1, 15, demoStoreLogManagerId,
        u"Spill in aisle 4 cleaned and the floor sign put out."_s, 2, {demoStoreLogManagerId, demoStoreLogEmployeeId});
    spill.insert(u"title"_s, u"Spill in aisle 4"_s);
    spill.insert(u"module"_s, u"Operations"_s);
    spill.insert(u"moduleId"_s, 11);
    spill.insert(u"subject"_s, u"Cleaning"_s);
    spill.insert(u"issue"_s, u"Spill"_s);
    spill.insert(u"replies"_s,
        QJsonArray{
            demoStoreLogReply(17031, demoStoreLogManagerId, u"Thanks for the quick clean-up."_s, demoStoreLogDay(1, 16),
                demoStoreLogReaders({demoStoreLogManagerId, demoStoreLogEmployeeId}, demoStoreLogDay(1, 16)))});
    // Two photos of the spill and the cleaning sheet: the photos open together, the sheet alone.
    const auto spillFile = [](qint64 id, const QString &name, const QString &type, const QString &file) {
        // Each file gets a key of its own. The entryId must be the id of the entry that holds the
        // file, since the view builds the file's address from it.
        return QJsonObject{{u"id"_s, id}, {u"entryId"_s, 1703}, {u"name"_s, name}, {u"fileType"_s, type},
            {u"attachmentKey"_s, QString(u"storelog/1703/"_s + name)}, {u"downloadKey"_s, demoStoreLogNewKey()},
            {u"fixture"_s, file}};
    };
    spill.insert(u"attachments"_s,
        QJsonArray{spillFile(44, u"spill-before.jpg"_s, u"image/jpeg"_s, u"storelog/freezer.jpg"_s),
            spillFile(45, u"cleaning-sheet.pdf"_s, u"application/pdf"_s, u"library/files/food-safety-handbook.pdf"_s),
            spillFile(46, u"spill-after.jpg"_s, u"image/jpeg"_s, u"storelog/freezer.jpg"_s)});

    QJsonObject drawer = demoStoreLogEntry(
        1704, 3, 21, demoStoreLogManagerId, u"Register 4 drawer short by 5.00 at close."_s, 3, {demoStoreLogManagerId});
    drawer.insert(u"title"_s, u"Register 4 short"_s);
    drawer.insert(u"module"_s, u"Operations"_s);
    drawer.insert(u"moduleId"_s, 11);

    // With an empty reader list the entry shows as unread to both users, its author included, and
    // its view count is 0.
    QJsonObject windows = demoStoreLogEntry(
        1705, 6, 8, demoStoreLogEmployeeId, u"Window cleaning crew booked for Friday morning."_s, 0, {});
    windows.insert(u"title"_s, u"Window cleaning"_s);
    // Written at 6:00 and read at 6:10. It carries the ids of its module, subject and issue beside
    // their names, so a later update can look all three up again.
    QJsonObject mat = demoStoreLogEntry(1706, demoStoreLogMorning(6, 10), 6, demoStoreLogManagerId,
        u"Entrance mat soaked by the rain; a dry one is out and the wet one is drying in the back."_s, 0,
        {demoStoreLogManagerId});
    mat.insert(u"title"_s, u"Wet entrance mat"_s);
    mat.insert(u"module"_s, u"Operations"_s);
    mat.insert(u"moduleId"_s, 11);
    mat.insert(u"subject"_s, u"Cleaning"_s);
    mat.insert(u"subjectId"_s, 101);
    mat.insert(u"issue"_s, u"Spill"_s);
    mat.insert(u"issueId"_s, 201);
    // The range and search calls return entries in the order of this array and do not sort them by
    // date; new entries are appended behind these.
    return QJsonArray{freezer, delivery, spill, drawer, windows, mat};
}

/**
 * The manager's shift notes of the last two weeks, eight a day: she has read them all, the employee none,
 * so his staff journal holds more unread entries than a tab badge counts.
 */
void demoStoreLogAppendShiftNotes(QJsonArray &journal)
{
    // Eight notes on each of 13 days make 104 entries.
    constexpr int notesPerDay = 8;
    constexpr int days = 13;
    struct Note {
        QStringView employee;
        bool isDemoEmployee;
        QStringView topic;
        QStringView message;
    };
    // The views point into string literals, which live as long as the program, so the table can be
    // constexpr; a QString is made only when a note becomes an entry.
    static constexpr std::array<Note, notesPerDay> notes{{
        {u"Eric Chen", true, u"Shift Note", u"Restocked the dairy case before the lunch rush."},
        {u"Anna Berg", false, u"Shift Note", u"Covered the service desk during the afternoon break."},
        {u"Eric Chen", true, u"Punctuality", u"Clocked in ten minutes early and set up the registers."},
        {u"Anna Berg", false, u"Compliment", u"A customer praised the help finding gluten-free bread."},
        {u"Eric Chen", true, u"Shift Note", u"Faced the cereal aisle and cleared two pallets of backstock."},
        {u"Anna Berg", false, u"Training", u"Finished the forklift refresher with the floor lead."},
        {u"Eric Chen", true, u"Shift Note", u"Counted the safe at close; it matched the report."},
        {u"Anna Berg", false, u"Shift Note", u"Changed the price tags for the weekend offers."},
    }};
    // The 104 notes take the ids 1900 to 2003, above the journal's other entries (1801 to 1803).
    qint64 id = 1900;
    // Starting at day 1 keeps the notes in the past at any hour: the eighth of a day is written at
    // 15:00 and read at 15:10, which may still lie ahead today.
    for (int day = 1; day <= days; ++day) {
        int hour = 8;
        for (const Note &note : notes) {
            QJsonObject entry = demoStoreLogEntry(
                id++, day, hour++, demoStoreLogManagerId, note.message.toString(), 0, {demoStoreLogManagerId});
            entry.insert(u"employee"_s, note.employee.toString());
            // Notes about the other person carry only a name. demoStoreLogNameStaffEntry looks a
            // name up only when an employeeId is there, so an update leaves that name as it is.
            if (note.isDemoEmployee)
                entry.insert(u"employeeId"_s, demoStoreLogEmployeeId);
            entry.insert(u"evaluationType"_s, u"Kudos"_s);
            entry.insert(u"evaluationOrdinal"_s, 2);
            entry.insert(u"topic"_s, note.topic.toString());
            journal.append(entry);
        }
    }
}

// Three entries written out in full come first, then the 104 shift notes, so the journal starts
// with 107 entries.
QJsonArray demoStoreLogStaffJournal()
{
    // Its last moment is the manager's read mark at 8:10, ten minutes after it was written.
    QJsonObject kudos = demoStoreLogEntry(1801, demoStoreLogMorning(8, 10), 8, demoStoreLogManagerId,
        u"A customer called to thank Eric for his help."_s, 0, {demoStoreLogManagerId});
    kudos.insert(u"employee"_s, u"Eric Chen"_s);
    kudos.insert(u"employeeId"_s, demoStoreLogEmployeeId);
    kudos.insert(u"evaluationType"_s, u"Kudos"_s);
    kudos.insert(u"evaluationOrdinal"_s, 2);
    kudos.insert(u"topic"_s, u"Compliment"_s);
    kudos.insert(u"action"_s, u"Called"_s);
    kudos.insert(u"actionId"_s, 42);

    QJsonObject sick = demoStoreLogEntry(
        1802, 2, 6, demoStoreLogManagerId, u"Anna called in sick before her shift."_s, 1, {demoStoreLogManagerId});
    sick.insert(u"employee"_s, u"Anna Berg"_s);
    sick.insert(u"evaluationType"_s, u"Sick Day"_s);
    sick.insert(u"evaluationOrdinal"_s, 1);
    sick.insert(u"topic"_s, u"Sick Day"_s);
    sick.insert(u"topicId"_s, 31);
    // The reply follows on the same day at 9:00 and only its writer has read it, so it counts as
    // unread for the manager.
    sick.insert(u"replies"_s,
        QJsonArray{demoStoreLogReply(18021, demoStoreLogEmployeeId, u"I covered the first two hours."_s,
            demoStoreLogDay(2, 9), demoStoreLogReaders({demoStoreLogEmployeeId}, demoStoreLogDay(2, 9)))});

    // The employee is among the readers here, so in his own view this entry is read while the
    // shift notes are not.
    QJsonObject punctual = demoStoreLogEntry(1803, 5, 14, demoStoreLogManagerId, u"On time every day this week."_s, 0,
        {demoStoreLogManagerId, demoStoreLogEmployeeId});
    punctual.insert(u"employee"_s, u"Eric Chen"_s);
    punctual.insert(u"employeeId"_s, demoStoreLogEmployeeId);
    punctual.insert(u"evaluationType"_s, u"Kudos"_s);
    punctual.insert(u"topic"_s, u"Punctuality"_s);
    QJsonArray journal{kudos, sick, punctual};
    demoStoreLogAppendShiftNotes(journal);
    return journal;
}

// Serves entries and replies alike, since both keep their readers under "readBy". A record without
// that list counts as unread.
bool demoStoreLogReadBy(const QJsonObject &record, qint64 userId)
{
    for (const QJsonValue &reader : record[u"readBy"_s].toArray())
        if (reader[u"userId"_s].toInteger() == userId)
            return true;
    return false;
}

/** Where the attachments of a journal are fetched: the server's own address, with the file's key. */
QString demoStoreLogFileBase(const TestServer &server, const QString &journal)
{
    return server.url(u"/kv/rest/qtl/storelog/"_s + journal).toString();
}

/** Attachments as the client sees them: with their address, without the kept file and its key. */
QJsonArray demoStoreLogAttachmentsView(const QJsonArray &attachments, const QString &fileBase)
{
    QJsonArray shown;
    for (const QJsonValue &value : attachments) {
        QJsonObject attachment = value.toObject();
        // take() reads the key and removes it in one step, so it reaches the client only as part
        // of the address built below.
        const QString key = attachment.take(u"downloadKey"_s).toString();
        // An uploaded file is kept whole as base64; left in, it would travel with every list of
        // entries.
        attachment.remove(u"content"_s);
        // An attachment gets no address when it has no key or the caller gave no base. The answer
        // to a new reply passes no base, as such a reply has no attachments yet.
        if (!key.isEmpty() && !fileBase.isEmpty())
            attachment.insert(u"url"_s,
                u"%1/%2/attachment/%3?key=%4"_s.arg(fileBase, QString::number(attachment[u"entryId"_s].toInteger()),
                    QString::number(attachment[u"id"_s].toInteger()), key));
        shown.append(attachment);
    }
    return shown;
}

/** A reply as the given user sees it. */
QJsonObject demoStoreLogReplyView(QJsonObject reply, const QString &fileBase = {})
{
    // The parameter is a copy, so the stored reply keeps its ownerId, which changing, deleting and
    // uploading rely on.
    reply.remove(u"ownerId"_s);
    reply.insert(u"attachments"_s, demoStoreLogAttachmentsView(reply[u"attachments"_s].toArray(), fileBase));
    return reply;
}

/** An entry as the given user sees it: his read marks and the counts the lists show. */
QJsonObject demoStoreLogView(QJsonObject entry, qint64 userId, const QString &fileBase = {})
{
    QJsonArray replies;
    qint64 unread = 0;
    for (const QJsonValue &reply : entry[u"replies"_s].toArray()) {
        // Unread replies are counted on the stored reply, for the asking user. For seeded entry
        // 1701 the manager gets an unread count of 1, and the employee, who wrote the reply, gets
        // 0.
        unread += demoStoreLogReadBy(reply.toObject(), userId) ? 0 : 1;
        replies.append(demoStoreLogReplyView(reply.toObject(), fileBase));
    }
    entry.insert(u"attachments"_s, demoStoreLogAttachmentsView(entry[u"attachments"_s].toArray(), fileBase));
    entry.insert(u"replies"_s, replies);
    entry.insert(u"read"_s, demoStoreLogReadBy(entry, userId));
    // A user is added to the readers at most once, so the length of the list is the number of
    // people who have read the entry, not how often it was opened.
    entry.insert(u"numViews"_s, entry[u"readBy"_s].toArray().size());
    entry.insert(u"numReplies"_s, replies.size());
    entry.insert(u"unreadRepliesCount"_s, unread);
    // An entry without replies has none unread and so counts as having all of them read.
    entry.insert(u"readAllReplies"_s, unread == 0);
    // Only the view loses the author's id; the stored entry needs it to decide who may change it.
    entry.remove(u"authorId"_s);
    return entry;
}

// The session's user as the journals record them: the id decides ownership and read marks, the
// name is only for show.
struct DemoStoreLogUser {
    qint64 id = 0;
    QString name;
};

// Gives none when the directory knows no user for the session, which demoStoreLogAnswer turns into
// a 401. The username serves as the name unless the store profile holds a better one.
std::optional<DemoStoreLogUser> demoStoreLogUser(const AuthDirectory &directory, const Request &request)
{
    const auto account = directory.sessionUser(request.user);
    if (!account)
        return std::nullopt;
    DemoStoreLogUser user{account->userId, account->username};
    if (const auto profile = directory.storeProfile(request.user)) {
        const QJsonObject info = (*profile)[u"employeeInfo"_s].toObject();
        const QString first = info[u"userFirstName"_s].toString();
        const QString last = info[u"userLastName"_s].toString();
        // Trimming removes the space left over when only one of the two names is filled. When both
        // are empty nothing remains, and the username stays.
        const QString name = QString(first + u' ' + last).trimmed();
        if (!name.isEmpty())
            user.name = name;
    }
    return user;
}

// Missing text and text that is not a number both give none. The range call refuses the request
// then, while the search call takes it as no limit on that side.
std::optional<double> demoStoreLogNumber(const std::optional<QString> &text)
{
    bool ok = false;
    const double value = text ? text->toDouble(&ok) : 0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

// An empty body, broken JSON and a top-level array all give none, so callers need only one check.
std::optional<QJsonObject> demoStoreLogBody(const Request &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

// Ids are compared as text, so "01701" does not find entry 1701 and a word finds nothing. The
// position holds only as long as the list is unchanged, so a write must look it up and use it
// within the same change().
qsizetype demoStoreLogIndex(const QJsonArray &entries, const QString &id)
{
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (QString::number(entries[i][u"id"_s].toInteger()) == id)
            return i;
    return -1;
}

// The calls share this answer for an entry id the journal does not hold.
Response demoStoreLogNotFound()
{
    return Response::error(404, u"NOT_FOUND"_s, u"No such entry"_s);
}

/** The keys a client sends that the server keeps to itself. */
/** The first object of `items` whose `key` holds `id`. */
QJsonObject demoStoreLogItemWith(const QJsonArray &items, const QString &key, qint64 id)
{
    // Callers tell "not found" by the empty object. An item without the key reads as -1, so it
    // does not match an id of 0.
    for (const QJsonValue &item : items)
        if (item[key].toInteger(-1) == id)
            return item.toObject();
    return {};
}

/**
 * A staff-journal entry comes with its ids only (the names are display keys the app leaves out): the store
 * names the employee, the type, the topic and the action from its own lists, as the server does. A new entry
 * names its type by the type's id, a changed one by the type's ordinal; the store keeps the ordinal.
 */
void demoStoreLogNameStaffEntry(QJsonObject &entry, bool created)
{
    // Without an employeeId the entry keeps whatever employee name it came with.
    if (entry.contains(u"employeeId"_s)) {
        // A missing or unreadable fixture parses to an empty array, so the loop does not run and
        // the name stays as it is. The set-up fixtures below are read the same way.
        const QJsonArray employees
            = QJsonDocument::fromJson(fixture(u"tasklist/employees.json"_s).value_or(QByteArray())).array();
        for (const QJsonValue &value : employees) {
            const QJsonObject employee = value[u"employee"_s].toObject();
            // The two defaults differ, -1 here and 0 for the entry, so an employee without an id
            // is not matched by an entry whose id cannot be read.
            if (employee[u"id"_s].toInteger(-1) == entry[u"employeeId"_s].toInteger())
                entry.insert(u"employee"_s,
                    QString(employee[u"firstName"_s].toString() + u' ' + employee[u"lastName"_s].toString()).trimmed());
        }
    }
    const QJsonArray types
        = QJsonDocument::fromJson(fixture(u"storelog/staff-journal-setup.json"_s).value_or(QByteArray()))
              .object()[u"types"_s]
              .toArray();
    // The field evaluationOrdinal has two meanings. Say a type has id 7 and ordinal 2: a new entry
    // sends 7, which is looked up among the ids, and a changed entry holds 2, which is looked up
    // among the ordinals.
    const QJsonObject type
        = demoStoreLogItemWith(types, created ? u"id"_s : u"ordinal"_s, entry[u"evaluationOrdinal"_s].toInteger(-1));
    // Topics and actions belong to a type, so without a known type there is no list to look them
    // up in and the entry stays as it came.
    if (type.isEmpty())
        return;
    entry.insert(u"evaluationType"_s, type[u"name"_s]);
    // This replaces the type's id by its ordinal on a new entry. From here on the entry must be
    // looked up with `created` false, or its ordinal would be searched for among the ids.
    entry.insert(u"evaluationOrdinal"_s, type[u"ordinal"_s]);
    // The entry's topicOrdinal is compared with the topics' ids, not with an ordinal; the match is
    // then stored as topicId. The action below works the same way with actionOrdinal.
    const QJsonObject topic
        = demoStoreLogItemWith(type[u"topics"_s].toArray(), u"id"_s, entry[u"topicOrdinal"_s].toInteger(-1));
    if (!topic.isEmpty()) {
        entry.insert(u"topic"_s, topic[u"name"_s]);
        entry.insert(u"topicId"_s, topic[u"id"_s]);
        entry.insert(u"topicCanTranslate"_s, topic[u"canTranslate"_s].toBool());
    }
    // An action that is not found leaves an earlier action's name and id in the entry.
    const QJsonObject action
        = demoStoreLogItemWith(type[u"actions"_s].toArray(), u"id"_s, entry[u"actionOrdinal"_s].toInteger(-1));
    if (!action.isEmpty()) {
        entry.insert(u"action"_s, action[u"name"_s]);
        entry.insert(u"actionId"_s, action[u"id"_s]);
        entry.insert(u"actionCanTranslate"_s, action[u"canTranslate"_s].toBool());
    }
}

/**
 * A daily-log entry comes without the names the server owns (its module and issue) and with its ids: the
 * store names the module, the subject and the issue from its set-up, as the server does, and keeps the
 * entry's log date as the day it names (the store's entries stand at noon of their day), so that the
 * entries of one day order by their creation.
 */
void demoStoreLogNameDailyEntry(QJsonObject &entry)
{
    // A log date of 23:40 store time becomes 12:00 of the same day. Noon maps to itself, so an
    // update that leaves the date alone does not move the entry.
    if (entry.value(u"logDate"_s).isDouble()) {
        const QDate day = demoStoreLogStoreDay(entry[u"logDate"_s].toDouble());
        entry.insert(u"logDate"_s, QDateTime(day, QTime(12, 0), QTimeZone("America/New_York")).toMSecsSinceEpoch());
    }
    const QJsonArray modules
        = QJsonDocument::fromJson(fixture(u"storelog/daily-log-setup.json"_s).value_or(QByteArray()))
              .object()[u"modules"_s]
              .toArray();
    // Subjects and issues are listed within their module, so an entry without a known module
    // returns early and keeps the texts it came with.
    const QJsonObject module = demoStoreLogItemWith(modules, u"id"_s, entry[u"moduleId"_s].toInteger(-1));
    if (module.isEmpty())
        return;
    entry.insert(u"module"_s, module[u"name"_s]);
    const QJsonObject subject
        = demoStoreLogItemWith(module[u"subjects"_s].toArray(), u"id"_s, entry[u"subjectId"_s].toInteger(-1));
    if (!subject.isEmpty())
        entry.insert(u"subject"_s, subject[u"name"_s]);
    // Subject and issue differ when nothing matches: the subject's text is left alone, while the
    // issue's name is removed. An update that sets another module or clears the issueId thus
    // leaves no name of a former issue behind.
    const QJsonObject issue
        = demoStoreLogItemWith(module[u"issues"_s].toArray(), u"id"_s, entry[u"issueId"_s].toInteger(-1));
    if (issue.isEmpty())
        entry.remove(u"issue"_s);
    else
        entry.insert(u"issue"_s, issue[u"name"_s]);
}

// Runs on a client's body before it becomes an entry or is merged into one. Without it a body with
// "authorId" could hand an entry to another user, and one with "replies" or "readBy" would
// overwrite what the server has gathered. The view's counts go too, since they are worked out anew
// for each answer.
void demoStoreLogDropServerKeys(QJsonObject &body)
{
    for (const QString &key : {u"id"_s, u"author"_s, u"authorId"_s, u"createDate"_s, u"readBy"_s, u"replies"_s,
             u"attachments"_s, u"read"_s, u"numViews"_s, u"numReplies"_s, u"unreadRepliesCount"_s, u"readAllReplies"_s})
        body.remove(key);
}

// Adds photos to an entry, or to one of its replies when the address names one. The whole form is
// checked before the list is touched, so a single bad part turns the upload away and nothing of it
// is stored.
Response demoStoreLogUpload(DemoState &state, const QString &list, const Request &request, qint64 userId)
{
    const auto parts = multipartFormParts(request);
    if (!parts || parts->isEmpty())
        return Response::error(400, u"BAD_FORM"_s, u"Expected a multipart form"_s);
    // Each part must have the field name, a file name and the JPEG type, and its content must
    // begin with FF D8 FF, as JPEG files do. A file of another kind that is merely labelled as
    // JPEG is refused.
    for (const FormPart &part : *parts)
        if (part.name != "file" || !part.fileName || part.contentType != "image/jpeg"
            || !part.content.startsWith(QByteArrayLiteral("\xFF\xD8\xFF")))
            return Response::error(400, u"BAD_PART"_s, u"Expected JPEG file parts named file"_s);
    const QString id = request.param(u"id"_s);
    // An empty reply id means that the photos belong to the entry itself; replyIndex then stays -1
    // throughout.
    const QString replyId = request.param(u"reply"_s);
    // One change() covers the lookup, the ownership check and the write-back, so no other request
    // can move the entry or take the reply away in between.
    return state.change([&](DemoState::Lists &lists, auto nextId) {
        // operator[] would create a missing list, but demoStoreLogAnswer has made sure with
        // holds() that this one exists.
        QJsonArray &entries = lists[list];
        const qsizetype index = demoStoreLogIndex(entries, id);
        if (index < 0)
            return demoStoreLogNotFound();
        QJsonObject entry = entries[index].toObject();
        // `stored` collects what the client is told about the new photos, `attachments` what the
        // journal keeps.
        QJsonArray stored;
        QJsonArray replies = entry[u"replies"_s].toArray();
        qsizetype replyIndex = -1;
        for (qsizetype r = 0; r < replies.size(); ++r)
            if (QString::number(replies[r][u"id"_s].toInteger()) == replyId)
                replyIndex = r;
        // A named reply that does not exist ends here. Going on with an index of -1 would put the
        // photos on the entry instead.
        if (!replyId.isEmpty() && replyIndex < 0)
            return demoStoreLogNotFound();
        // The owner is that of the record receiving the photos: someone may add to their own reply
        // under another's entry, but not to that entry.
        const qint64 ownerId
            = replyIndex < 0 ? entry[u"authorId"_s].toInteger() : replies[replyIndex][u"ownerId"_s].toInteger();
        if (ownerId != userId)
            return Response::error(403, u"NOT_AUTHOR"_s, u"Only the author adds photos"_s);
        QJsonArray attachments
            = replyIndex < 0 ? entry[u"attachments"_s].toArray() : replies[replyIndex][u"attachments"_s].toArray();
        for (const FormPart &part : *parts) {
            // New ids come from the state's one counter, so attachments, entries and replies
            // created during the run never share an id.
            QJsonObject attachment{{u"id"_s, nextId()}, {u"entryId"_s, id.toLongLong()},
                {u"name"_s, QString::fromUtf8(*part.fileName)}, {u"fileType"_s, u"image/jpeg"_s}};
            if (replyIndex >= 0)
                attachment.insert(u"replyId"_s, replyId.toLongLong());
            // The array takes a copy at this point, before the key and the content are added, so
            // the answer carries neither.
            stored.append(attachment);
            attachment.insert(u"downloadKey"_s, demoStoreLogNewKey());
            // JSON strings cannot hold raw bytes, so the photo is kept as base64, where three
            // bytes become four characters; demoStoreLogFile decodes it again.
            attachment.insert(u"content"_s, QString::fromLatin1(part.content.toBase64()));
            attachments.append(attachment);
        }
        if (replyIndex < 0) {
            entry.insert(u"attachments"_s, attachments);
        } else {
            // Changing this reply alone would have no effect on the journal: it is a copy and has
            // to go back into the replies, these into the entry, and the entry into the list.
            QJsonObject reply = replies[replyIndex].toObject();
            reply.insert(u"attachments"_s, attachments);
            replies[replyIndex] = reply;
            entry.insert(u"replies"_s, replies);
        }
        entries[index] = entry;
        return Response::json(stored);
    });
}

// Removes a photo by its id alone, wherever it hangs in the entry: the entry's own photos and
// those of its replies are searched, but only in records the user wrote.
Response demoStoreLogDeleteAttachment(DemoState &state, const QString &list, const Request &request, qint64 userId)
{
    const QString id = request.param(u"id"_s);
    const qint64 attachmentId = request.param(u"attachment"_s).toLongLong();
    return state.change([&](DemoState::Lists &lists, auto) {
        QJsonArray &entries = lists[list];
        const qsizetype index = demoStoreLogIndex(entries, id);
        if (index < 0)
            return demoStoreLogNotFound();
        QJsonObject entry = entries[index].toObject();
        // Works on its own copy of the list and returns it. Walking from the end keeps the
        // positions still to be visited valid after a removal. `found` is set but never reset, so
        // one flag serves the entry and all its replies.
        const auto without = [&](QJsonArray attachments, bool &found) {
            for (qsizetype a = attachments.size() - 1; a >= 0; --a)
                if (attachments[a][u"id"_s].toInteger() == attachmentId) {
                    attachments.removeAt(a);
                    found = true;
                }
            return attachments;
        };
        bool found = false;
        if (entry[u"authorId"_s].toInteger() == userId)
            entry.insert(u"attachments"_s, without(entry[u"attachments"_s].toArray(), found));
        QJsonArray replies = entry[u"replies"_s].toArray();
        for (qsizetype r = 0; r < replies.size(); ++r) {
            QJsonObject reply = replies[r].toObject();
            if (reply[u"ownerId"_s].toInteger() != userId)
                continue;
            reply.insert(u"attachments"_s, without(reply[u"attachments"_s].toArray(), found));
            replies[r] = reply;
        }
        // Another user's photo and one that does not exist get the same answer. Leaving before the
        // write-back keeps the stored list as it was.
        if (!found)
            return Response::error(404, u"NOT_FOUND"_s, u"No such photo of the user"_s);
        entry.insert(u"replies"_s, replies);
        entries[index] = entry;
        return Response::empty(200);
    });
}

/** An attachment's file, when the address carries its key; the same answer for a wrong key as for none. */
Response demoStoreLogFile(const DemoState &state, const QString &list, const Request &request)
{
    const QString id = request.param(u"id"_s);
    const qint64 attachmentId = request.param(u"attachment"_s).toLongLong();
    const QString key = request.queryValue(u"key").value_or(QString());
    // The search and the decoding work on a copy, so the state's lock is held only while that copy
    // is taken.
    const QJsonArray entries = state.records(list);
    const qsizetype index = demoStoreLogIndex(entries, id);
    // An empty key has to be refused here: an attachment without a downloadKey reads as an empty
    // string, which would equal it.
    if (index < 0 || key.isEmpty())
        return Response::error(404, u"NOT_FOUND"_s, u"No such file"_s);
    const QJsonObject entry = entries[index].toObject();
    // The address names the entry and the file but no reply, so the files of all replies are put
    // behind the entry's own and searched together.
    QJsonArray attachments = entry[u"attachments"_s].toArray();
    for (const QJsonValue &reply : entry[u"replies"_s].toArray())
        for (const QJsonValue &attachment : reply[u"attachments"_s].toArray())
            attachments.append(attachment);
    for (const QJsonValue &value : attachments) {
        const QJsonObject attachment = value.toObject();
        if (attachment[u"id"_s].toInteger() != attachmentId || attachment[u"downloadKey"_s].toString() != key)
            continue;
        // An uploaded photo is decoded from the record, a seeded one is read from its fixture; a
        // missing fixture gives empty content.
        const QByteArray content = attachment.contains(u"content"_s)
            ? QByteArray::fromBase64(attachment[u"content"_s].toString().toLatin1())
            : fixture(attachment[u"fixture"_s].toString()).value_or(QByteArray());
        // An empty file is not served; leaving the loop leads to the same 404 as for a wrong key.
        if (content.isEmpty())
            break;
        return Response(200, content, attachment[u"fileType"_s].toString(u"application/octet-stream"_s).toLatin1());
    }
    return Response::error(404, u"NOT_FOUND"_s, u"No such file"_s);
}

} // namespace

void registerDemoStoreLogs(TestServer &server)
{
    // This has to run before demoStoreLogAnswer can answer, as that returns none while the lists
    // are missing. A second call changes nothing in the journals, since seed() keeps a list that
    // is already there.
    DemoState &state = DemoState::ensure(server);
    state.seed(demoStoreLogList(u"dailylog"_s), demoStoreLogDailyLogs());
    state.seed(demoStoreLogList(u"staffjournal"_s), demoStoreLogStaffJournal());
}

std::optional<Response> demoStoreLogAnswer(TestServer &server, const AuthDirectory &directory, const QString &journal,
    StoreLogDemoCall call, const Request &request)
{
    // Returning none tells the caller that the demo does not answer for this journal: the server
    // has no state, or the state has no such list.
    DemoState *state = DemoState::of(server);
    const QString list = demoStoreLogList(journal);
    if (!state || !state->holds(list))
        return std::nullopt;
    // Files are answered before the session is looked at, because their address carries a key in
    // its place. The calls below all need a known user.
    if (call == StoreLogDemoCall::attachmentFile)
        return demoStoreLogFile(*state, list, request);
    const auto user = demoStoreLogUser(directory, request);
    if (!user)
        return Response::error(401, u"UNKNOWN_USER"_s, u"No such session"_s);
    const QString id = request.param(u"id"_s);
    const QString fileBase = demoStoreLogFileBase(server, journal);

    switch (call) {
    case StoreLogDemoCall::range: {
        // Both bounds must be present and numeric here, unlike in the search call, where each may
        // be left out.
        const auto start = demoStoreLogNumber(request.queryValue(u"start"));
        const auto end = demoStoreLogNumber(request.queryValue(u"end"));
        if (!start || !end)
            return Response::error(400, u"RANGE"_s, u"Expected start and end in milliseconds"_s);
        QJsonArray found;
        // Whole days: an end read at any hour of the day takes in that day's entries.
        for (const QJsonValue &entry : state->records(list)) {
            // The window reaches 24 hours beyond each bound, since log dates stand at noon. With
            // start and end both at Tuesday 15:00 it runs from Monday 15:00 up to, but not
            // including, Wednesday 15:00, and so takes in Tuesday's noon.
            const double logDate = entry[u"logDate"_s].toDouble();
            if (logDate >= *start - double(demoStoreLogDayMs) && logDate < *end + double(demoStoreLogDayMs))
                found.append(demoStoreLogView(entry.toObject(), user->id, fileBase));
        }
        return Response::json(found);
    }
    case StoreLogDemoCall::entry:
        // Opening an entry reads it.
        return state->change([&](DemoState::Lists &lists, auto) {
            // Although it only shows an entry, this call may write a read mark and so needs the
            // exclusive lock of change().
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            // Only the first opening leaves a mark, so its time stays and the view count does not
            // grow on later ones. The replies are not marked here; markAsRead does that one by
            // one.
            if (!demoStoreLogReadBy(entry, user->id)) {
                QJsonArray readers = entry[u"readBy"_s].toArray();
                readers.append(demoStoreLogReader(user->id, user->name, serverNowMSecs()));
                entry.insert(u"readBy"_s, readers);
                entries[index] = entry;
            }
            return Response::json(demoStoreLogView(entry, user->id, fileBase));
        });
    case StoreLogDemoCall::create: {
        auto body = demoStoreLogBody(request);
        // The log date must be a JSON number, because the range and search calls place an entry by
        // it and anything else would read as 0.
        if (!body || !body->value(u"logDate"_s).isDouble())
            return Response::error(400, u"BAD_BODY"_s, u"Expected an entry with its logDate"_s);
        // Cleared before the server's own values are set below, so counts a client sent along do
        // not stay in the stored entry either.
        demoStoreLogDropServerKeys(*body);
        return state->change([&](DemoState::Lists &lists, auto nextId) {
            QJsonObject entry = *body;
            // The names are filled in before the entry is stored; true says that the type comes as
            // an id, as it does for a new entry.
            if (journal == u"staffjournal"_s)
                demoStoreLogNameStaffEntry(entry, true);
            else
                demoStoreLogNameDailyEntry(entry);
            // One reading of the clock serves both the creation date and the author's read mark,
            // so the two are equal and the author starts out as a reader.
            const qint64 now = serverNowMSecs();
            entry.insert(u"id"_s, nextId());
            entry.insert(u"author"_s, user->name);
            entry.insert(u"authorId"_s, user->id);
            entry.insert(u"createDate"_s, now);
            entry.insert(u"readBy"_s, QJsonArray{demoStoreLogReader(user->id, user->name, now)});
            entry.insert(u"replies"_s, QJsonArray());
            entry.insert(u"attachments"_s, QJsonArray());
            lists[list].append(entry);
            return Response::json(demoStoreLogView(entry, user->id, fileBase));
        });
    }
    case StoreLogDemoCall::update:
    case StoreLogDemoCall::remove: {
        // Update and remove share the lookup and the author check. The body stays empty for a
        // removal, and that is how the code inside change() tells the two apart.
        std::optional<QJsonObject> body;
        if (call == StoreLogDemoCall::update) {
            body = demoStoreLogBody(request);
            if (!body)
                return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
            // The creation date, the author and the read marks stay the server's.
            demoStoreLogDropServerKeys(*body);
        }
        return state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            if (entry[u"authorId"_s].toInteger() != user->id)
                return Response::error(403, u"NOT_AUTHOR"_s, u"Only the author changes an entry"_s);
            if (!body) {
                // The entry's replies and attachments lie inside it and go with it, so addresses
                // of its files answer 404 from then on.
                entries.removeAt(index);
                return Response::empty(200);
            }
            // A merge, not a replacement: a body with only a title changes the title and leaves
            // the message and the ids as they were.
            for (auto it = body->begin(); it != body->end(); ++it)
                entry.insert(it.key(), it.value());
            // Naming follows the merge because it reads the ids from the merged entry, whether
            // they were sent now or stored before. False says that the type is given by its
            // ordinal, which is what the store keeps.
            if (journal == u"staffjournal"_s)
                demoStoreLogNameStaffEntry(entry, false);
            else
                demoStoreLogNameDailyEntry(entry);
            entries[index] = entry;
            return Response::json(demoStoreLogView(entry, user->id, fileBase));
        });
    }
    case StoreLogDemoCall::search: {
        const auto body = demoStoreLogBody(request);
        if (!body)
            return Response::error(400, u"BAD_BODY"_s, u"Expected a JSON object"_s);
        // A missing search text reads as empty, and every text contains the empty one, so such a
        // search lists all entries of the searched days.
        const QString text = body->value(u"searchText"_s).toString();
        // The searched days, whole days as for the day list; a search without them looks at every day.
        const auto start = demoStoreLogNumber(request.queryValue(u"start"));
        const auto end = demoStoreLogNumber(request.queryValue(u"end"));
        QJsonArray found;
        for (const QJsonValue &entry : state->records(list)) {
            // Compares calendar days of the store's zone rather than milliseconds: an end at
            // Tuesday 0:05 still includes Tuesday's entries, though they stand at noon.
            const QDate day = demoStoreLogStoreDay(entry[u"logDate"_s].toDouble());
            if ((start && day < demoStoreLogStoreDay(*start)) || (end && day > demoStoreLogStoreDay(*end)))
                continue;
            // Absent fields read as empty, so one text serves both journals. Replies and authors'
            // names are not searched.
            const QString haystack = entry[u"message"_s].toString() + u' ' + entry[u"title"_s].toString() + u' '
                + entry[u"employee"_s].toString();
            if (haystack.contains(text, Qt::CaseInsensitive))
                found.append(demoStoreLogView(entry.toObject(), user->id, fileBase));
        }
        return Response::json(found);
    }
    case StoreLogDemoCall::reply: {
        const auto body = demoStoreLogBody(request);
        // A message of spaces alone is refused, but an accepted one is stored as it was typed,
        // untrimmed.
        if (!body || body->value(u"message"_s).toString().trimmed().isEmpty())
            return Response::error(400, u"BAD_BODY"_s, u"Expected a reply with its message"_s);
        return state->change([&](DemoState::Lists &lists, auto nextId) {
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            const qint64 now = serverNowMSecs();
            // The writer counts as the reply's first reader, at the same time as it was written,
            // so it does not show as unread to them.
            QJsonObject reply{{u"id"_s, nextId()}, {u"owner"_s, user->name}, {u"ownerId"_s, user->id},
                {u"message"_s, body->value(u"message"_s).toString()}, {u"timestamp"_s, now},
                {u"readBy"_s, QJsonArray{demoStoreLogReader(user->id, user->name, now)}},
                {u"attachments"_s, QJsonArray()}};
            QJsonArray replies = entry[u"replies"_s].toArray();
            replies.append(reply);
            entry.insert(u"replies"_s, replies);
            entries[index] = entry;
            return Response::json(demoStoreLogReplyView(reply));
        });
    }
    case StoreLogDemoCall::markAsRead: {
        const QString replyId = request.param(u"reply"_s);
        return state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            // Changes the local copy it is given, which is written back further down. A record
            // already read is left alone, so the time of the first reading stays.
            const auto mark = [&](QJsonObject &record) {
                if (demoStoreLogReadBy(record, user->id))
                    return;
                QJsonArray readers = record[u"readBy"_s].toArray();
                readers.append(demoStoreLogReader(user->id, user->name, serverNowMSecs()));
                record.insert(u"readBy"_s, readers);
            };
            // Reply id 0 stands for the entry itself. Any other id marks just that reply and
            // leaves the entry's own mark as it is.
            bool found = replyId == u"0"_s;
            if (found)
                mark(entry);
            QJsonArray replies = entry[u"replies"_s].toArray();
            for (qsizetype r = 0; r < replies.size(); ++r)
                if (QString::number(replies[r][u"id"_s].toInteger()) == replyId) {
                    QJsonObject reply = replies[r].toObject();
                    mark(reply);
                    replies[r] = reply;
                    found = true;
                }
            // Left before the write-back, so an unknown reply id changes nothing in the list.
            if (!found)
                return Response::error(404, u"NOT_FOUND"_s, u"No such reply"_s);
            entry.insert(u"replies"_s, replies);
            entries[index] = entry;
            return Response::rawJson("true");
        });
    }
    case StoreLogDemoCall::updateReply: {
        const QString replyId = request.param(u"reply"_s);
        const auto body = demoStoreLogBody(request);
        if (!body || body->value(u"message"_s).toString().trimmed().isEmpty())
            return Response::error(400, u"BAD_BODY"_s, u"Expected a reply with its message"_s);
        return state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            QJsonArray replies = entry[u"replies"_s].toArray();
            // The loop returns at the matching reply, whether it is changed or refused, so getting
            // past its end means the entry has no such reply.
            for (qsizetype r = 0; r < replies.size(); ++r) {
                if (QString::number(replies[r][u"id"_s].toInteger()) != replyId)
                    continue;
                QJsonObject reply = replies[r].toObject();
                // The reply's own author counts here, so the author of the entry cannot change
                // what others wrote under it.
                if (reply[u"ownerId"_s].toInteger() != user->id)
                    return Response::error(403, u"NOT_AUTHOR"_s, u"Only the author changes a reply"_s);
                // Only the text changes. Time, attachments and read marks stay, so the reply does
                // not turn unread again for those who had read the former text.
                reply.insert(u"message"_s, body->value(u"message"_s).toString());
                replies[r] = reply;
                entry.insert(u"replies"_s, replies);
                entries[index] = entry;
                return Response::text(u"OK"_s);
            }
            return Response::error(404, u"NOT_FOUND"_s, u"No such reply"_s);
        });
    }
    case StoreLogDemoCall::removeReply: {
        const QString replyId = request.param(u"reply"_s);
        return state->change([&](DemoState::Lists &lists, auto) {
            QJsonArray &entries = lists[list];
            const qsizetype index = demoStoreLogIndex(entries, id);
            if (index < 0)
                return demoStoreLogNotFound();
            QJsonObject entry = entries[index].toObject();
            QJsonArray replies = entry[u"replies"_s].toArray();
            for (qsizetype r = 0; r < replies.size(); ++r) {
                if (QString::number(replies[r][u"id"_s].toInteger()) != replyId)
                    continue;
                // As with changing, only the reply's own author may delete it; the author of the
                // entry above it may not.
                if (replies[r][u"ownerId"_s].toInteger() != user->id)
                    return Response::error(403, u"NOT_AUTHOR"_s, u"Only the author deletes a reply"_s);
                // Removing shifts the later replies down by one, which does no harm here because
                // the loop is left straight after.
                replies.removeAt(r);
                entry.insert(u"replies"_s, replies);
                entries[index] = entry;
                return Response::empty(200);
            }
            return Response::error(404, u"NOT_FOUND"_s, u"No such reply"_s);
        });
    }
    case StoreLogDemoCall::upload:
        return demoStoreLogUpload(*state, list, request, user->id);
    case StoreLogDemoCall::deleteAttachment:
        return demoStoreLogDeleteAttachment(*state, list, request, user->id);
    // Already answered before the switch, where no user is needed; the case is here only so that
    // the switch names it.
    case StoreLogDemoCall::attachmentFile:
        break;
    }
    return std::nullopt;
}

} // namespace kv::testserver
