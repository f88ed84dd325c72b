// The large demo store: the small store's accounts, rights and seeds, and beside them what a big store holds
// (400 people, a week of 4,000 shifts, 2,000 approvals, 5,000 messages, 1,000 documents, 300 contacts, a
// 300-row task list), generated from a fixed seed as the server starts, so every run serves the same store.
#include "testserver/routes/demoroutes.h"

#include "testserver/fixtures.h"
#include "testserver/routes/approvalinbox.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/demoshifts.h"
#include "testserver/routes/demostate.h"
#include "testserver/serverclock.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <atomic>
#include <cstdint>
#include <random>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// One exchange on it tells setDemoStoreSize whether large is being chosen for the first time.
std::atomic<DemoStoreSize> chosenSize{DemoStoreSize::small};

/** The store's people: the small store's eight and these, numbered from here. */
constexpr qint64 largeFirstCoworker = 1001;
// Together with the small store's eight this makes 400; the ids run from 1001 to 1392.
constexpr int largeCoworkers = 392;
constexpr int largeApprovals = 2000;
// Counts messages, not records: seedLargeMessages stores two copies of each, 10,000 in all.
constexpr int largeMessages = 5000;
// A total that includes the documents already there, whereas the approvals and messages are added
// to what the lists hold.
constexpr int largeDocuments = 1000;

/** The same draws on every run and every machine: the engine's own numbers, reduced by hand. */
class LargeStoreDice {
public:
    // The standard fixes what mt19937 yields for a seed, but not how its distributions map those
    // numbers, hence the plain remainder. bound must be above 0; below(20) gives 0 to 19.
    [[nodiscard]] int below(int bound) { return int(m_engine() % std::uint32_t(bound)); }
    template <class List> [[nodiscard]] const auto &pick(const List &list)
    {
        return list[std::size_t(below(int(std::size(list))))];
    }

private:
    // Results depend on the order of the draws: one more pick in a generator shifts the ones that
    // follow from the same dice.
    std::mt19937 m_engine{137};
};

constexpr std::array largeFirstNames{u"Ava", u"Ben", u"Chloe", u"Dev", u"Elena", u"Felix", u"Grace", u"Hugo", u"Iris",
    u"Jonah", u"Kira", u"Liam", u"Mona", u"Nils", u"Olga", u"Pablo", u"Quinn", u"Rosa", u"Theo", u"Uma"};
constexpr std::array largeLastNames{u"Abbott", u"Brandt", u"Castillo", u"Dunn", u"Eriksen", u"Fischer", u"Gupta",
    u"Haddad", u"Ito", u"Jansen", u"Kowalski", u"Lindqvist", u"Moreau", u"Novak", u"Okafor", u"Petrov", u"Quint",
    u"Rossi", u"Sato", u"Tran"};

// Reads up to the terminating zero, which string literals carry.
QString largeName(const char16_t *text)
{
    return QString::fromUtf16(text);
}

struct LargePerson {
    qint64 id;
    QString first;
    QString last;
};

// Starts fresh dice at each call, so the people written to the fixtures and those used later as
// traders and senders are the same without being stored.
QList<LargePerson> largeCoworkerList()
{
    LargeStoreDice dice;
    QList<LargePerson> people;
    // Values in braces are evaluated left to right, so the first name takes the earlier draw of
    // each pair.
    for (int i = 0; i < largeCoworkers; ++i)
        people.append(
            {largeFirstCoworker + i, largeName(dice.pick(largeFirstNames)), largeName(dice.pick(largeLastNames))});
    return people;
}

QByteArray largeJson(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

/** The people and their jobs after the small store's, shaped as its own records. */
void generateLargePeople()
{
    QJsonArray employees = fixtureArray(u"demo/employees.json"_s);
    QJsonArray jobs = fixtureArray(u"demo/employee-jobs.json"_s);
    // Employee 502 is the template: fields not set below keep that record's values for everyone
    // generated.
    QJsonObject shape;
    for (const QJsonValue &employee : std::as_const(employees))
        if (employee[u"id"_s].toInteger() == 502)
            shape = employee.toObject();
    for (const LargePerson &person : largeCoworkerList()) {
        QJsonObject employee = shape;
        // Jobs 11 to 14 go round: 1001 gets 11, 1004 gets 14 and 1005 gets 11 again.
        const qint64 job = 11 + (person.id - largeFirstCoworker) % 4;
        // The last four digits of the id, padded with zeros. They keep the mail addresses apart
        // when two people draw the same name.
        const QString number = u"%1"_s.arg(person.id % 10000, 4, 10, QLatin1Char('0'));
        employee.insert(u"id"_s, person.id);
        employee.insert(u"refId"_s, 7000 + person.id);
        employee.insert(u"name"_s, QString(person.first + u' ' + person.last));
        employee.insert(u"firstname"_s, person.first);
        employee.insert(u"lastname"_s, person.last);
        employee.insert(u"displayFullName"_s, QString(person.first + u' ' + person.last));
        employee.insert(u"displayName"_s, QString(person.first + u' ' + person.last.left(1) + u'.'));
        employee.insert(
            u"email"_s, QString(person.first.toLower() + u'.' + person.last.toLower() + number + u"@demo.example"_s));
        employee.insert(u"primaryJobId"_s, job);
        // value() hands out a copy, so the changed phone object has to be inserted again.
        QJsonObject phone = employee.value(u"contactNumber"_s).toObject();
        phone.insert(u"number"_s, person.id % 10000);
        phone.insert(u"formatted"_s, QString(u"(207) 555-"_s + number));
        employee.insert(u"contactNumber"_s, phone);
        employees.append(employee);
        jobs.append(
            QJsonObject{{u"employeeId"_s, person.id}, {u"jobId"_s, job}, {u"payRate"_s, 16.0}, {u"primary"_s, true}});
    }
    setGeneratedFixture(u"demo/employees.json"_s, largeJson(employees));
    setGeneratedFixture(u"demo/employee-jobs.json"_s, largeJson(jobs));
}

/** The library's documents after the small store's three, in twenty categories, each file one of theirs. */
void generateLargeLibrary()
{
    QJsonArray documents = fixtureArray(u"demo/library.json"_s);
    // documents grows in the loop; the cycle through the templates needs the list as it was at the
    // start.
    const QJsonArray originals = documents;
    LargeStoreDice dice;
    constexpr std::array subjects{u"Menu", u"Safety sheet", u"Checklist", u"Training notes", u"Price list",
        u"Floor plan", u"Rota rules", u"Supplier sheet"};
    // Begins after the documents already there: with three of them, i = 3 copies original 0 and
    // gets id 81003, category 33 and the name Binder 4.
    for (qsizetype i = documents.size(); i < largeDocuments; ++i) {
        QJsonObject document = originals.at(i % originals.size()).toObject();
        const qint64 id = 81000 + i;
        const int category = 30 + int(i % 20);
        document.insert(u"id"_s, id);
        document.insert(u"key"_s, u"k-%1"_s.arg(id));
        document.insert(u"name"_s, u"%1 %2"_s.arg(largeName(dice.pick(subjects))).arg(i));
        document.insert(u"categoryId"_s, category);
        document.insert(u"categoryName"_s, u"Binder %1"_s.arg(category - 29));
        // Each document is one hour (3,600,000 ms) younger than the one before, so creation dates
        // follow the ids.
        document.insert(u"dateCreated"_s, 1760000000000.0 + double(i) * 3600000.0);
        documents.append(document);
    }
    setGeneratedFixture(u"demo/library.json"_s, largeJson(documents));
}

// The same ids in the same order as largeCoworkerList, without drawing names.
QList<qint64> largeCoworkerIds()
{
    QList<qint64> ids;
    for (int i = 0; i < largeCoworkers; ++i)
        ids.append(largeFirstCoworker + i);
    return ids;
}

/** Copies of the inbox's first release trade, each a coworker's shift of the big week. */
void seedLargeApprovals(DemoState &state, const QList<LargePerson> &people)
{
    state.change([&people](DemoState::Lists &lists, const auto &) {
        QJsonArray &trades = lists[demoApprovalList(demoApprovalTradesList, demoMarketId)];
        QJsonObject shape;
        for (const QJsonValue &trade : std::as_const(trades))
            if (trade[u"type"_s].toInt() == 0)
                shape = trade.toObject();
        // Without a template there is nothing to copy, and the inbox gets no additions.
        if (shape.isEmpty())
            return 0;
        for (int i = 0; i < largeApprovals; ++i) {
            // People are taken in turn, starting over after 392. For i = 8 that is 1009, whose
            // shift is 7000000 + 1 * 1000 + 8 * 2 = 7001016. The person's part reaches at most 391
            // * 2 = 782, so it stays inside its day's thousand. As 392 is a multiple of 7, a
            // person's later rounds fall on the same day and shift.
            const LargePerson &person = people.at(i % people.size());
            QJsonObject trade = shape;
            trade.insert(u"tradeId"_s, 3000000 + i);
            // The person's morning of the week's day the trade falls on (demoshifts' numbering).
            trade.insert(u"shiftId"_s, 7000000 + qint64(i % 7) * 1000 + (person.id - largeFirstCoworker) * 2);
            trade.insert(u"releasedById"_s, person.id);
            trade.insert(u"releasedBy"_s, QString(person.first + u' ' + person.last));
            // Each trade is a minute older than the one before: the first is one minute old, the
            // last 2,000.
            trade.insert(u"creationDate"_s, double((serverNowSecs() - 60 * qint64(i + 1)) * 1000));
            trades.append(trade);
        }
        return 0;
    });
}

/** Messages from the coworkers, a copy in each demo user's inbox, the newest first unread. */
void seedLargeMessages(DemoState &state, const QList<LargePerson> &people)
{
    LargeStoreDice dice;
    constexpr std::array subjects{u"Shift cover", u"Delivery", u"Break room", u"Training", u"Inventory count",
        u"Parking", u"Holiday hours", u"Lost and found"};
    // Collected before the state is touched, so the change below has only to append.
    QJsonArray copies;
    const qint64 now = serverNowSecs();
    for (int i = 0; i < largeMessages; ++i) {
        const LargePerson &sender = people.at(dice.below(int(people.size())));
        const QString subject = u"%1 (%2)"_s.arg(largeName(dice.pick(subjects))).arg(i + 1);
        const QString body = u"Message %1 from %2 about %3."_s.arg(i + 1).arg(sender.first, subject.toLower());
        // Both copies share the messageId but need their own recipId: for i = 3, owner 502 gets
        // 4000006 and 501 gets 4000007. Sent times step back ten minutes a message, so the 20
        // unread ones (status 3000) are the newest.
        for (const qint64 owner : {qint64(502), qint64(501)})
            copies.append(QJsonObject{{u"recipId"_s, QString::number(4000000 + i * 2 + (owner == 501))},
                {u"messageId"_s, QString::number(3000000 + i)}, {u"owner"_s, owner}, {u"folder"_s, 0},
                {u"status"_s, i < 20 ? 3000 : 3001}, {u"senderId"_s, sender.id},
                {u"sender"_s, QString(sender.first + u' ' + sender.last)}, {u"recipients"_s, QJsonArray{owner}},
                {u"subject"_s, subject}, {u"body"_s, body}, {u"sentDate"_s, (now - 600 * qint64(i + 1)) * 1000},
                {u"type"_s, 0}});
    }
    state.change([&copies](DemoState::Lists &lists, const auto &) {
        // Appended past the index that the message code keeps over this list; that index relies on
        // being made again after such a write.
        QJsonArray &held = lists[demoMessageCopiesList.toString()];
        for (const QJsonValue &copy : std::as_const(copies))
            held.append(copy);
        return 0;
    });
}

} // namespace

void setDemoStoreSize(DemoStoreSize size)
{
    // exchange returns the former value, so only the first call with large generates; another run
    // would append the same people and documents again. A call with small stores nothing, so the
    // size does not go back.
    if (size == DemoStoreSize::large && chosenSize.exchange(size) != DemoStoreSize::large) {
        generateLargePeople();
        generateLargeLibrary();
    }
}

DemoStoreSize demoStoreSize()
{
    return chosenSize.load();
}

void seedLargeDemoStore(TestServer &server)
{
    DemoState &state = DemoState::ensure(server);
    // Drawn from the same seed as the employee list that setDemoStoreSize generated, so names and
    // ids agree with it. The chosen size is not looked at here; that is left to the caller.
    const QList<LargePerson> people = largeCoworkerList();
    seedLargeDemoShifts(state, largeCoworkerIds());
    seedLargeApprovals(state, people);
    seedLargeMessages(state, people);
}

} // namespace kv::testserver
