/*
 * Serves the contact book and lets users with the right edit it. All four routes reach the cards
 * through editContacts, which picks the demo's list or a book private to this registration and
 * runs the caller's edit under the lock, so finding a card and changing it is one step. Writes
 * check the session's right, then the body where one is used, then the card itself. A demo server
 * gets its cards from seedDemoContacts; without that list the fixture is used, loaded at first
 * need.
 */
#include "testserver/routes/routes.h"

#include "kvkit/dto/account/kvperm.h"
#include "testserver/fixtures.h"
#include "testserver/routes/authdirectory.h"
#include "testserver/routes/demomessages.h"
#include "testserver/routes/demoroutes.h"
#include "testserver/routes/demostate.h"
#include "testserver/testserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace kv::testserver {

namespace {

// Both seedDemoContacts and editContacts use this key; a demo server without a list under it falls
// back to the book.
const QString contactCards = u"contacts/cards"_s;

const QStringList &contactTextFields()
{
    // A key outside this list makes the whole body fail, so a new text field must be added here
    // before it can be sent. That includes editable, which only the server sets.
    static const QStringList fields{u"company"_s, u"firstName"_s, u"lastName"_s, u"deptTitle"_s, u"office"_s,
        u"mobile"_s, u"fax"_s, u"email"_s, u"address"_s, u"city"_s, u"state"_s, u"zip"_s, u"country"_s, u"notes"_s};
    return fields;
}

/** The card a create or save sends: only known text fields, none of them empty; none when it is no such card. */
std::optional<QJsonObject> contactFromBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QJsonObject card;
    const QJsonObject sent = document.object();
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        // A sent id is neither refused nor used: the handlers set the id themselves, from the
        // counter or from the path.
        if (it.key() == u"id"_s)
            continue;
        // An empty text is sent as absent, never as "".
        if (!contactTextFields().contains(it.key()) || !it.value().isString() || it.value().toString().isEmpty())
            return std::nullopt;
        card.insert(it.key(), it.value());
    }
    // A body of {} or of an id alone ends up empty and is refused.
    if (card.isEmpty())
        return std::nullopt;
    return card;
}

/** A server's cards outside the demo: the fixture's until the first write. */
struct ContactBook {
    QMutex mutex;
    std::optional<QJsonArray> cards;
};

/** Runs `edit` on the cards under their lock: the demo's when the server serves the demo, else the book's. */
template <class Edit> auto editContacts(TestServer &server, ContactBook &book, Edit edit)
{
    // holds is asked as well, because a server can have demo state without a seeded contact list.
    if (DemoState *state = DemoState::of(server); state && state->holds(contactCards))
        return state->change([&](DemoState::Lists &lists, auto &&nextId) { return edit(lists[contactCards], nextId); });
    // The lock is taken before the cards are looked at, so two first calls cannot both load the
    // fixture, one over the other's edit.
    const QMutexLocker lock(&book.mutex);
    if (!book.cards)
        book.cards = fixtureArray(u"contacts/contacts.json"_s);
    // Outside the demo new cards are numbered after the fixture's.
    qint64 next = 9000;
    // Numbers start at 9000 and stay above the highest id in the book: with 9000 and 9004 present
    // the next is 9005. Within one edit the function gives the same number each time, so an edit
    // can add only one card.
    for (const auto &card : *book.cards)
        next = std::max(next, card.toObject().value(u"id"_s).toInteger() + 1);
    return edit(*book.cards, [next] { return next; });
}

// Gives -1 when no card has the id. The index holds only inside the edit that asked, as another
// edit may shift the cards.
qsizetype contactIndex(const QJsonArray &cards, qint64 id)
{
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (cards.at(i).toObject().value(u"id"_s).toInteger() == id)
            return i;
    return -1;
}

/** The session's store profile grants the right to edit contacts; the server decides, whatever the app shows. */
bool contactsMayEdit(const AuthDirectory &directory, const Request &request)
{
    const auto profile = directory.storeProfile(request.user);
    if (!profile)
        return false;
    // A missing key on this path gives an empty object or array, so the right counts as not
    // granted.
    const QJsonArray rights = profile->value(u"employeeInfo"_s).toObject().value(u"employeePermissions"_s).toArray();
    return rights.contains(QJsonValue(static_cast<qint64>(KV_PERM::editContacts)));
}

Response contactsForbidden()
{
    return Response::error(403, u"FORBIDDEN"_s, u"The user may not edit contacts"_s);
}

} // namespace

void seedDemoContacts(TestServer &server)
{
    QJsonArray cards;
    // The large store's book holds 300 cards: its first 299 people and the supplier.
    const QJsonArray people = fixtureArray(u"demo/employees.json"_s);
    // The min keeps the loop within the list when the fixture has fewer than 299 people.
    const qsizetype shown
        = demoStoreSize() == DemoStoreSize::large ? std::min<qsizetype>(people.size(), 299) : people.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const QJsonObject person = people.at(i).toObject();
        // Adding 8000 turns a person's id into the card's, so person 12 gets card 8012.
        cards.append(QJsonObject{{u"id"_s, person.value(u"id"_s).toInteger() + 8000},
            {u"firstName"_s, person.value(u"firstname"_s)}, {u"lastName"_s, person.value(u"lastname"_s)},
            {u"company"_s, u""_s}, {u"deptTitle"_s, u"Kelvaro Demo Market"_s},
            {u"mobile"_s, person.value(u"contactNumber"_s).toObject().value(u"formatted"_s)},
            {u"email"_s, person.value(u"email"_s)}, {u"editable"_s, true}});
    }
    // The supplier is the one seeded card that cannot be changed: its editable of false gives 403
    // on PUT and 404 on DELETE.
    cards.append(
        QJsonObject{{u"id"_s, 8601}, {u"company"_s, u"Harbour Dairy Supply"_s}, {u"office"_s, u"(207) 555-0300"_s},
            {u"email"_s, u"orders@harbourdairy.example"_s}, {u"address"_s, u"40 Commercial Street"_s},
            {u"city"_s, u"Portland"_s}, {u"state"_s, u"ME"_s}, {u"zip"_s, u"04101"_s}, {u"editable"_s, false}});
    DemoState::ensure(server).seed(contactCards, cards);
}

void registerContactRoutes(TestServer &server)
{
    using Access = TestServer::Access;
    auto book = std::make_shared<ContactBook>();
    TestServer *host = &server;
    const AuthDirectory *dir = &AuthDirectory::ensure(server);
    const QString base = u"/kv/rest/qtl/contact"_s;
    server.addRoute(
        Method::Get, base,
        [host, book](const Request &) {
            const QJsonArray cards
                = editContacts(*host, *book, [](QJsonArray &list, const auto &) { return QJsonArray(list); });
            return Response::json(cards);
        },
        Access::Protected);
    server.addRoute(
        Method::Post, base,
        [host, book, dir](const Request &request) {
            if (!contactsMayEdit(*dir, request))
                return contactsForbidden();
            auto card = contactFromBody(request.body);
            if (!card)
                return Response::error(400, u"BAD_CONTACT"_s, u"Expected a contact with at least one field"_s);
            editContacts(*host, *book, [&](QJsonArray &cards, const auto &nextId) {
                card->insert(u"id"_s, nextId());
                card->insert(u"editable"_s, true);
                cards.append(*card);
                return 0;
            });
            return Response::json(QJsonObject());
        },
        Access::Protected);
    server.addRoute(
        Method::Put, base + u"/{id}"_s,
        [host, book, dir](const Request &request) {
            if (!contactsMayEdit(*dir, request))
                return contactsForbidden();
            auto card = contactFromBody(request.body);
            if (!card)
                return Response::error(400, u"BAD_CONTACT"_s, u"Expected a contact with at least one field"_s);
            const qint64 id = request.param(u"id"_s).toLongLong();
            // The edit only reports a status number; the response is built from it after the lock
            // is released.
            const int outcome = editContacts(*host, *book, [&](QJsonArray &cards, const auto &) {
                const qsizetype at = contactIndex(cards, id);
                if (at < 0)
                    return 404;
                // A card without an editable key reads as false and is refused too.
                if (!cards.at(at).toObject().value(u"editable"_s).toBool())
                    return 403;
                card->insert(u"id"_s, id);
                card->insert(u"editable"_s, true);
                // The new card replaces the old one whole, so a text the body leaves out is gone
                // afterwards.
                cards.replace(at, *card);
                return 200;
            });
            if (outcome == 404)
                return Response::error(404, u"NOT_FOUND"_s, u"No such contact"_s);
            if (outcome == 403)
                return Response::error(403, u"NOT_EDITABLE"_s, u"The contact cannot be changed"_s);
            return Response::json(QJsonObject());
        },
        Access::Protected);
    server.addRoute(
        Method::Delete, base + u"/{id}"_s,
        [host, book, dir](const Request &request) {
            if (!contactsMayEdit(*dir, request))
                return contactsForbidden();
            const qint64 id = request.param(u"id"_s).toLongLong();
            const bool removed = editContacts(*host, *book, [&](QJsonArray &cards, const auto &) {
                const qsizetype at = contactIndex(cards, id);
                // A card that may not be changed is answered like a missing one, with 404, unlike
                // in PUT.
                if (at < 0 || !cards.at(at).toObject().value(u"editable"_s).toBool())
                    return false;
                cards.removeAt(at);
                return true;
            });
            return removed ? Response::json(QJsonObject()) : Response::error(404, u"NOT_FOUND"_s, u"No such contact"_s);
        },
        Access::Protected);
}

} // namespace kv::testserver
