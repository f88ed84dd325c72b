/*
 * Keeps the store's messages as a list of JSON copies in the shared DemoState, one for the sender
 * and one for each recipient, and answers with XML envelopes. Folder pages and unread counts go
 * through an index by owner and folder, which is built from the list when first needed. Changes
 * run under the state's lock and must keep list and index in step: drop the copy as it stands,
 * change it in the list, then add it again. seedDemoMessages has to run first, since demoMessages
 * and demoContactsXml give nothing until the list exists. Names and contacts come from the
 * employee fixture, not from the state.
 */
#include "testserver/routes/demomessages.h"

#include "testserver/fixtures.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostaffphotos.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"
#include "testserver/serverclock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QXmlStreamWriter>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Serves as the key in two places: the state's lists and the state's indexes.
const QString demoMessageCopies = demoMessageCopiesList.toString();
constexpr qint64 demoMessageManagerId = 501;
constexpr qint64 demoMessageEmployeeId = 502;
// Folder and status are separate fields that have to move together for the trash: a deleted copy
// gets folder 2 and status 3002.
constexpr int demoMessageInbox = 0;
constexpr int demoMessageSent = 1;
constexpr int demoMessageTrash = 2;
constexpr int demoMessageUnread = 3000;
constexpr int demoMessageRead = 3001;
constexpr int demoMessageDeleted = 3002;
constexpr int demoMessagePriority = 2003;

struct DemoMessagePerson {
    QString firstName;
    QString lastName;
};

/** The store's people by id, from the demo's employee list. */
const std::map<qint64, DemoMessagePerson> &demoMessagePeople()
{
    // Built on the first call and kept for the life of the process, so a later change to the
    // employee list is not seen here. The initialisation of a local static is thread-safe.
    static const std::map<qint64, DemoMessagePerson> people = [] {
        std::map<qint64, DemoMessagePerson> byId;
        for (const auto &value : fixtureArray(u"demo/employees.json"_s)) {
            const QJsonObject o = value.toObject();
            byId[o.value(u"id"_s).toInteger()]
                = {o.value(u"firstname"_s).toString(), o.value(u"lastname"_s).toString()};
        }
        return byId;
    }();
    return people;
}

QString demoMessagePersonName(qint64 id)
{
    const auto &people = demoMessagePeople();
    const auto found = people.find(id);
    // An unknown id gives an empty name rather than an error.
    return found == people.end() ? QString() : found->second.firstName + u' ' + found->second.lastName;
}

/** Milliseconds since 1970 of `minutes` before now, on a whole second. */
qint64 demoMessageMinutesAgo(int minutes)
{
    const qint64 now = serverNowSecs();
    return (now - qint64(minutes) * 60) * 1000;
}

// One person's copy of a message. recipients lists everyone it was sent to, not just this owner,
// and the sender's name is stored as it is now, whereas recipient names are looked up when the XML
// is written.
QJsonObject demoMessageCopy(const QString &recipId, const QString &messageId, qint64 owner, int folder, int status,
    qint64 senderId, const QList<qint64> &recipients, const QString &subject, const QString &body, qint64 sent,
    int type = 0)
{
    QJsonArray to;
    for (const qint64 id : recipients)
        to.append(id);
    return QJsonObject{{u"recipId"_s, recipId}, {u"messageId"_s, messageId}, {u"owner"_s, owner}, {u"folder"_s, folder},
        {u"status"_s, status}, {u"senderId"_s, senderId}, {u"sender"_s, demoMessagePersonName(senderId)},
        {u"recipients"_s, to}, {u"subject"_s, subject}, {u"body"_s, body}, {u"sentDate"_s, sent}, {u"type"_s, type}};
}

// Works on its own copy of the object and returns it. writeDemoMessage puts out both fields only
// when shareable is true.
QJsonObject shareableDemoMessage(QJsonObject copy, const QString &shareText)
{
    copy.insert(u"shareable"_s, true);
    copy.insert(u"shareMessage"_s, shareText);
    return copy;
}

// The employee finds two unread messages, an older read one, what he sent and one in the trash; the
// manager holds the other side of their exchange.
QJsonArray demoMessageSeed(qint64 employee)
{
    // Copies of one message share the second id and differ in the first: 7101 in the employee's
    // inbox and 7102 in the manager's sent folder are both message 6101. Messages from 503, 504
    // and 505 have no sent copy here, so those people start with empty folders.
    const qint64 manager = demoMessageManagerId;
    const QString schedule = u"Next week's schedule is posted. Please check your shifts and tell me about "
                             u"any conflict by Friday."_s;
    const QString swap = u"Could you take my Saturday morning? I would work your Tuesday close in return."_s;
    const QString welcome = u"Welcome to the team, Eric! Your first week is on the schedule."_s;
    const QString late = u"My bus is delayed tomorrow, I will be about fifteen minutes late."_s;
    const QString lost = u"Someone left a blue jacket in the break room."_s;
    const QString order = u"The café order for Monday is in. Please check the milk count."_s;
    return QJsonArray{
        demoMessageCopy(u"7101"_s, u"6101"_s, employee, demoMessageInbox, demoMessageUnread, manager, {employee},
            u"Schedule for next week"_s, schedule, demoMessageMinutesAgo(45), demoMessagePriority),
        demoMessageCopy(u"7102"_s, u"6101"_s, manager, demoMessageSent, demoMessageRead, manager, {employee},
            u"Schedule for next week"_s, schedule, demoMessageMinutesAgo(45), demoMessagePriority),
        demoMessageCopy(u"7103"_s, u"6102"_s, employee, demoMessageInbox, demoMessageUnread, 503, {employee, 504},
            u"Swap on Saturday?"_s, swap, demoMessageMinutesAgo(3 * 60)),
        // The store lets this one be shared, with a text of its own.
        shareableDemoMessage(demoMessageCopy(u"7104"_s, u"6103"_s, employee, demoMessageInbox, demoMessageRead, manager,
                                 {employee}, u"Welcome to the team"_s, welcome, demoMessageMinutesAgo(3 * 24 * 60)),
            u"Our team welcomes Eric Chen at Kelvaro Demo Market. Hours & shifts: see the schedule."_s),
        demoMessageCopy(u"7105"_s, u"6103"_s, manager, demoMessageSent, demoMessageRead, manager, {employee},
            u"Welcome to the team"_s, welcome, demoMessageMinutesAgo(3 * 24 * 60)),
        demoMessageCopy(u"7106"_s, u"6104"_s, employee, demoMessageSent, demoMessageRead, employee, {manager},
            u"Running late tomorrow"_s, late, demoMessageMinutesAgo(26 * 60)),
        demoMessageCopy(u"7107"_s, u"6104"_s, manager, demoMessageInbox, demoMessageRead, employee, {manager},
            u"Running late tomorrow"_s, late, demoMessageMinutesAgo(26 * 60)),
        demoMessageCopy(u"7108"_s, u"6105"_s, employee, demoMessageTrash, demoMessageDeleted, 504, {employee},
            u"Lost and found"_s, lost, demoMessageMinutesAgo(5 * 24 * 60)),
        demoMessageCopy(u"7109"_s, u"6106"_s, manager, demoMessageInbox, demoMessageUnread, 505, {manager},
            u"Café order"_s, order, demoMessageMinutesAgo(90)),
    };
}

void writeDemoMessage(QXmlStreamWriter &xml, const QJsonObject &copy, bool withBody)
{
    xml.writeStartElement(u"message"_s);
    xml.writeTextElement(u"messageId"_s, copy.value(u"messageId"_s).toString());
    xml.writeTextElement(u"recipId"_s, copy.value(u"recipId"_s).toString());
    xml.writeTextElement(u"subject"_s, copy.value(u"subject"_s).toString());
    // Folder pages leave the body out; only the single message carries it.
    if (withBody)
        xml.writeTextElement(u"body"_s, copy.value(u"body"_s).toString());
    xml.writeTextElement(u"sender"_s, copy.value(u"sender"_s).toString());
    xml.writeTextElement(u"senderId"_s, QString::number(copy.value(u"senderId"_s).toInteger()));
    // The element is left out altogether when the sender has no photo path.
    if (const auto photo = demoStaffPhotoPath(copy.value(u"senderId"_s).toInteger()))
        xml.writeTextElement(u"senderImageUrl"_s, *photo);
    xml.writeTextElement(u"sentDate"_s, QString::number(copy.value(u"sentDate"_s).toInteger()));
    xml.writeTextElement(u"type"_s, QString::number(copy.value(u"type"_s).toInt()));
    xml.writeTextElement(u"status"_s, QString::number(copy.value(u"status"_s).toInt()));
    if (copy.value(u"shareable"_s).toBool()) {
        xml.writeTextElement(u"shareable"_s, u"true"_s);
        xml.writeTextElement(u"shareMessage"_s, copy.value(u"shareMessage"_s).toString());
    }
    // A recipient missing from the employee list is still written with the id, but with empty
    // names.
    for (const auto &value : copy.value(u"recipients"_s).toArray()) {
        const qint64 id = value.toInteger();
        const auto &people = demoMessagePeople();
        const auto person = people.find(id);
        xml.writeStartElement(u"recipient"_s);
        xml.writeAttribute(u"id"_s, QString::number(id));
        xml.writeTextElement(u"firstName"_s, person == people.end() ? QString() : person->second.firstName);
        xml.writeTextElement(u"lastName"_s, person == people.end() ? QString() : person->second.lastName);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// With no copies the result is still a complete envelope that reports success.
QByteArray demoMessageEnvelope(const QList<QJsonObject> &copies, bool withBody)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(u"envelope"_s);
    xml.writeTextElement(u"success"_s, u"true"_s);
    for (const QJsonObject &copy : copies)
        writeDemoMessage(xml, copy, withBody);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

// Looks in the body too, so a page can list a message for a word that its XML does not show.
bool demoMessageHolds(const QJsonObject &copy, const QString &term)
{
    for (const char *field : {"subject", "sender", "body"})
        if (copy.value(QLatin1String(field)).toString().contains(term, Qt::CaseInsensitive))
            return true;
    return false;
}

/** A copy's place in the list and when it was sent: a folder's page order is the newest first, then the list's. */
struct DemoMessageSlot {
    qint64 sent;
    // A position in the one list that holds the copies of all owners, so taking a copy out shifts
    // slots of other owners too.
    qsizetype at;
};

// Positions are unique, so no two slots tie and a binary search can find one exact slot. Sent
// times 2000 at place 5, 2000 at place 3 and 3000 at place 9 come out as places 9, 3, 5.
bool newerFirst(const DemoMessageSlot &a, const DemoMessageSlot &b)
{
    return a.sent != b.sent ? a.sent > b.sent : a.at < b.at;
}

/**
 * The copies by owner and folder, each folder in its page's order, and each owner's unread count, so a page
 * or a count reads only that owner's copies. The message writes keep it as they change the list.
 */
class DemoMessageIndex {
public:
    explicit DemoMessageIndex(const QJsonArray &copies)
    {
        // Collects first and sorts each folder once at the end, instead of finding the place for
        // every copy as add does.
        for (qsizetype at = 0; at < copies.size(); ++at) {
            const QJsonObject copy = copies.at(at).toObject();
            m_folders[key(copy)].push_back({sentOf(copy), at});
            m_unread[ownerOf(copy)] += isUnread(copy) ? 1 : 0;
        }
        for (auto &[folder, slots] : m_folders)
            std::ranges::sort(slots, newerFirst);
    }

    /** The owner's folder in page order; empty when the owner holds nothing there. */
    [[nodiscard]] const std::vector<DemoMessageSlot> &folder(qint64 owner, int folder) const
    {
        // Static, because a reference is returned and must outlive the call. A reference to a real
        // folder is good only until the index changes, so it should be used under the state's
        // lock.
        static const std::vector<DemoMessageSlot> none;
        const auto found = m_folders.find({owner, folder});
        return found == m_folders.end() ? none : found->second;
    }
    [[nodiscard]] int unread(qint64 owner) const
    {
        const auto found = m_unread.find(owner);
        return found == m_unread.end() ? 0 : found->second;
    }

    /** Takes in the copy standing at `at`. */
    void add(const QJsonObject &copy, qsizetype at)
    {
        std::vector<DemoMessageSlot> &slots = m_folders[key(copy)];
        const DemoMessageSlot slot{sentOf(copy), at};
        // Inserting at the lower bound keeps the folder sorted. Other slots keep their positions,
        // so `at` has to be the new end of the list or a place just dropped.
        slots.insert(std::ranges::lower_bound(slots, slot, newerFirst), slot);
        m_unread[ownerOf(copy)] += isUnread(copy) ? 1 : 0;
    }
    /** Lets go of the copy standing at `at`, as it stands before its change. */
    void drop(const QJsonObject &copy, qsizetype at)
    {
        // Folder, sent time and unread state are all read from the copy. If it were changed before
        // this call, the search would look in the wrong folder or place and the count would be
        // off.
        std::vector<DemoMessageSlot> &slots = m_folders[key(copy)];
        const auto found = std::ranges::lower_bound(slots, DemoMessageSlot{sentOf(copy), at}, newerFirst);
        // lower_bound gives the next slot when the wanted one is absent, so the position is
        // compared before erasing.
        if (found != slots.end() && found->at == at)
            slots.erase(found);
        m_unread[ownerOf(copy)] -= isUnread(copy) ? 1 : 0;
    }
    /** The copy at `at` was taken out of the list: the later ones each stand one place earlier. */
    void closeGap(qsizetype at)
    {
        // Goes through the folders of all owners, since positions are shared. After a removal at
        // 4, places 5 and 6 become 4 and 5 while 3 stays, so the order holds without sorting. The
        // removed copy's own slot must be dropped beforehand, or it would share place 4 with its
        // successor.
        for (auto &[folder, slots] : m_folders)
            for (DemoMessageSlot &slot : slots)
                slot.at -= slot.at > at ? 1 : 0;
    }

private:
    static qint64 ownerOf(const QJsonObject &copy) { return copy.value(u"owner"_s).toInteger(); }
    static qint64 sentOf(const QJsonObject &copy) { return copy.value(u"sentDate"_s).toInteger(); }
    static std::pair<qint64, int> key(const QJsonObject &copy)
    {
        return {ownerOf(copy), copy.value(u"folder"_s).toInt()};
    }
    // The status alone is not enough: a copy that lies outside the inbox does not count, even with
    // the unread status.
    static bool isUnread(const QJsonObject &copy)
    {
        return copy.value(u"folder"_s).toInt() == demoMessageInbox
            && copy.value(u"status"_s).toInt() == demoMessageUnread;
    }

    std::map<std::pair<qint64, int>, std::vector<DemoMessageSlot>> m_folders;
    std::map<qint64, int> m_unread;
};

/** The list's index, made from it on first use (and again after any write that did not keep it). */
DemoMessageIndex &demoMessageIndex(DemoState::Indexes &indexes, const QJsonArray &copies)
{
    // Held as a void pointer, so the state can store the index without knowing its type; the
    // shared pointer still destroys it as a DemoMessageIndex.
    std::shared_ptr<void> &held = indexes[demoMessageCopies];
    if (!held)
        held = std::make_shared<DemoMessageIndex>(copies);
    // The cast pointer is a temporary, but the reference stays good because the entry in indexes
    // keeps the object alive.
    return *std::static_pointer_cast<DemoMessageIndex>(held);
}

/** Reads the copies and their index under the state's lock; an unseeded list reads as empty. */
template <class Read> auto readDemoMessages(const DemoState &state, Read &&read)
{
    // `read` should return values, not references or iterators: the list and index may change once
    // the lock is released, and in the unseeded case both are locals.
    return state.readIndexed([&](const DemoState::Lists &lists, DemoState::Indexes &indexes) {
        const auto found = lists.find(demoMessageCopies);
        if (found == lists.end()) {
            const QJsonArray none;
            const DemoMessageIndex empty(none);
            return read(none, empty);
        }
        return read(found->second, std::as_const(demoMessageIndex(indexes, found->second)));
    });
}

/** Changes the copies under the state's lock; `edit` keeps the index up to date with its changes. */
template <class Edit> auto changeDemoMessages(DemoState &state, Edit &&edit)
{
    return state.changeIndexed([&](DemoState::Lists &lists, DemoState::Indexes &indexes, auto &&nextId) {
        // Creates an empty list when there is none. The index is fetched before `edit` runs, so it
        // describes the list as it was before the first change.
        QJsonArray &copies = lists[demoMessageCopies];
        return edit(copies, demoMessageIndex(indexes, copies), nextId);
    });
}

} // namespace

void registerDemoMessages(TestServer &server)
{
    seedDemoMessages(server, demoMessageEmployeeId);
    seedDemoContacts(server);
}

void seedDemoMessages(TestServer &server, qint64 employeeId)
{
    // Sent times in the seed are counted back from the moment of this call.
    DemoState::ensure(server).seed(demoMessageCopies, demoMessageSeed(employeeId));
}

DemoState *demoMessages(TestServer &server)
{
    // Null stands for a server whose message list has not been seeded, even if it already has a
    // state for other lists.
    DemoState *state = DemoState::of(server);
    return state && state->holds(demoMessageCopies) ? state : nullptr;
}

// stamp is in seconds while sentDate is in milliseconds; 0 or less starts at the newest. With
// stamp 100, a copy sent at 100000 is skipped and one sent at 99999 can open the page, so messages
// of the stamp's own second are left out.
QByteArray demoMessageFolder(DemoState &state, qint64 owner, int folder, qint64 stamp, const QString &term, int size)
{
    const QList<QJsonObject> page = readDemoMessages(
        state, [&](const QJsonArray &copies, const DemoMessageIndex &index) {
            QList<QJsonObject> found;
            const std::vector<DemoMessageSlot> &slots = index.folder(owner, folder);
            // Newest first: the copies sent before the stamp begin where the later ones end.
            auto slot = stamp > 0
                ? std::ranges::partition_point(slots, [&](const DemoMessageSlot &s) { return s.sent >= stamp * 1000; })
                : slots.begin();
            // size limits the matches, not the copies looked at: with a search term the walk goes
            // on past copies that do not match until the page is full or the folder ends.
            for (; slot != slots.end() && found.size() < size; ++slot) {
                QJsonObject copy = copies.at(slot->at).toObject();
                if (term.isEmpty() || demoMessageHolds(copy, term))
                    found.append(std::move(copy));
            }
            return found;
        });
    return demoMessageEnvelope(page, false);
}

int demoUnreadMessages(const DemoState &state, qint64 owner)
{
    // Read straight from the index's counter, with no walk through the copies.
    return readDemoMessages(
        state, [&](const QJsonArray &, const DemoMessageIndex &index) { return index.unread(owner); });
}

std::optional<QByteArray> demoSingleMessage(DemoState &state, qint64 owner, const QString &messageId)
{
    // Searches by messageId, which several owners share, so the owner has to match as well.
    // Someone who wrote to himself holds two copies of it, and the first in the list is given.
    // Reading does not change the status.
    for (const auto &value : state.records(demoMessageCopies)) {
        const QJsonObject copy = value.toObject();
        if (copy.value(u"owner"_s).toInteger() == owner && copy.value(u"messageId"_s).toString() == messageId)
            return demoMessageEnvelope({copy}, true);
    }
    return std::nullopt;
}

bool demoSetMessageStatus(DemoState &state, qint64 owner, const QStringList &recipIds, int status)
{
    return changeDemoMessages(state, [&](QJsonArray &copies, DemoMessageIndex &index, auto &&) {
        // Finds every copy before changing the first, so one unknown id or one of another owner
        // returns false with nothing altered. An empty list of ids succeeds without doing
        // anything.
        std::vector<qsizetype> found;
        for (const QString &id : recipIds) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < copies.size(); ++i) {
                const QJsonObject copy = copies.at(i).toObject();
                if (copy.value(u"recipId"_s).toString() == id && copy.value(u"owner"_s).toInteger() == owner)
                    at = i;
            }
            if (at < 0)
                return false;
            found.push_back(at);
        }
        for (const qsizetype at : found) {
            // Read afresh here, so an id given twice is dropped the second time as the first round
            // left it. The positions found above stay right because replace moves nothing.
            QJsonObject copy = copies.at(at).toObject();
            // For an unread inbox copy marked as read, this takes 1 off the unread count and the
            // add below puts 0 back.
            index.drop(copy, at);
            copy[u"status"_s] = status;
            // Other statuses leave the folder as it is, so marking a trashed copy as read does not
            // bring it back.
            if (status == demoMessageDeleted)
                copy[u"folder"_s] = demoMessageTrash;
            copies.replace(at, copy);
            index.add(copy, at);
        }
        return true;
    });
}

// Deleting takes two steps: the first call moves a copy to the trash, and a call for a copy
// already there removes it for good. Only this owner's copy is touched; the other side keeps its
// own. False means that the owner has no such copy.
bool demoDeleteMessage(DemoState &state, qint64 owner, const QString &recipId)
{
    return changeDemoMessages(state, [&](QJsonArray &copies, DemoMessageIndex &index, auto &&) {
        for (qsizetype i = 0; i < copies.size(); ++i) {
            QJsonObject copy = copies.at(i).toObject();
            if (copy.value(u"recipId"_s).toString() != recipId || copy.value(u"owner"_s).toInteger() != owner)
                continue;
            // Comes before both branches, while the copy still has the folder and status it was
            // indexed under.
            index.drop(copy, i);
            if (copy.value(u"folder"_s).toInt() == demoMessageTrash) {
                copies.removeAt(i);
                // Needed because removeAt moves the later copies one place forward; otherwise
                // their slots would point at the wrong copies.
                index.closeGap(i);
                return true;
            }
            copy[u"folder"_s] = demoMessageTrash;
            copy[u"status"_s] = demoMessageDeleted;
            copies.replace(i, copy);
            index.add(copy, i);
            return true;
        }
        return false;
    });
}

std::optional<QString> demoSendMessage(DemoState &state, qint64 owner, const QStringList &recipients,
    const QString &subject, const QString &body, int type, const std::optional<QString> &replyTo)
{
    // An empty result means the message was sent; a text is the reason it was not. The recipients
    // are checked before the state is changed.
    QList<qint64> to;
    for (const QString &text : recipients) {
        bool ok = false;
        const qint64 id = text.toLongLong(&ok);
        // One bad or unknown id refuses the whole message rather than sending it to the rest.
        if (!ok || !demoMessagePeople().contains(id))
            return u"Choose at least one recipient"_s;
        // A repeated recipient gets one copy: 502, 503, 502 becomes 502 and 503.
        if (!to.contains(id))
            to.append(id);
    }
    if (to.isEmpty())
        return u"Choose at least one recipient"_s;
    return changeDemoMessages(
        state, [&](QJsonArray &copies, DemoMessageIndex &index, auto &&nextId) -> std::optional<QString> {
            if (replyTo) {
                // A copy held by anybody will do, so a reply stays possible after the sender has
                // removed his own. The link to the earlier message is only checked, not stored.
                const bool known = std::any_of(copies.begin(), copies.end(),
                    [&](const auto &value) { return value.toObject().value(u"messageId"_s).toString() == *replyTo; });
                if (!known)
                    return u"The message no longer exists."_s;
            }
            // One id for the message and a further one for each copy: two recipients make three
            // copies and use four ids. All copies also share one sent time.
            const QString messageId = QString::number(nextId());
            const qint64 sent = serverNowMSecs();
            const auto keep = [&](const QJsonObject &copy) {
                copies.append(copy);
                // Has to follow the append, since the copy's place is then the last one.
                index.add(copy, copies.size() - 1);
            };
            // The sender's copy starts as read, so sending does not raise his unread count; the
            // recipients' copies do raise theirs.
            keep(demoMessageCopy(QString::number(nextId()), messageId, owner, demoMessageSent, demoMessageRead, owner,
                to, subject, body, sent, type));
            for (const qint64 id : to)
                keep(demoMessageCopy(QString::number(nextId()), messageId, id, demoMessageInbox, demoMessageUnread,
                    owner, to, subject, body, sent, type));
            return std::nullopt;
        });
}

std::optional<QByteArray> demoContactsXml(TestServer &server)
{
    if (!demoMessages(server))
        return std::nullopt;
    // Two passes over the employees: the first groups their ids by schedule, the second writes
    // each person once as a contact, to which the ids in the groups refer.
    std::map<qint64, QString> scheduleNames;
    std::map<qint64, QList<qint64>> members;
    const auto config = fixture(u"demo/schedule-config.json"_s);
    // Without the config no names are collected, and the groups then go by their numbers.
    for (const auto &value :
        QJsonDocument::fromJson(config.value_or(QByteArray())).object().value(u"schedules"_s).toArray())
        scheduleNames[value.toObject().value(u"id"_s).toInteger()] = value.toObject().value(u"name"_s).toString();
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(u"envelope"_s);
    xml.writeTextElement(u"success"_s, u"true"_s);
    const QJsonArray employees = fixtureArray(u"demo/employees.json"_s);
    // An employee with several schedules is listed under each, and one with none appears only
    // among the contacts.
    for (const auto &value : employees)
        for (const auto &schedule : value.toObject().value(u"schedules"_s).toArray())
            members[schedule.toInteger()].append(value.toObject().value(u"id"_s).toInteger());
    // Walks the groups that have members, so a configured schedule without people is not written.
    // The map puts them in order of schedule id.
    for (const auto &[schedule, ids] : members) {
        xml.writeStartElement(u"schedule"_s);
        xml.writeAttribute(
            u"name"_s, scheduleNames.contains(schedule) ? scheduleNames[schedule] : QString::number(schedule));
        xml.writeAttribute(u"disabled"_s, u"false"_s);
        for (const qint64 id : ids) {
            xml.writeStartElement(u"c"_s);
            xml.writeAttribute(u"id"_s, QString::number(id));
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    for (const auto &value : employees) {
        const QJsonObject o = value.toObject();
        xml.writeStartElement(u"contact"_s);
        xml.writeAttribute(u"id"_s, QString::number(o.value(u"id"_s).toInteger()));
        xml.writeAttribute(u"firstName"_s, o.value(u"firstname"_s).toString());
        xml.writeAttribute(u"lastName"_s, o.value(u"lastname"_s).toString());
        xml.writeAttribute(u"sharedRole"_s, u"true"_s);
        xml.writeAttribute(u"active"_s, u"true"_s);
        xml.writeAttribute(u"phone"_s, o.value(u"contactNumber"_s).toObject().value(u"formatted"_s).toString());
        xml.writeAttribute(u"email"_s, o.value(u"email"_s).toString());
        // Has to come before any child or end element, because the writer takes attributes only
        // right after the start element.
        if (const auto photo = demoStaffPhotoPath(o.value(u"id"_s).toInteger()))
            xml.writeAttribute(u"imageUrl"_s, *photo);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

} // namespace kv::testserver
