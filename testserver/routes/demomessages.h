#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace kv::testserver {

class DemoState;
class TestServer;

/** Every demo user's copies of the in-app messages: {"recipId", "messageId", "owner", "folder", ...}. */
inline constexpr QStringView demoMessageCopiesList = u"messages/copies";

/**
 * The demo store's in-app messages: every user's copies of them (inbox, sent and trash) kept in the
 * DemoState for the run, so a message one demo user sends shows in the other's inbox. The message
 * routes answer from here once the demo is registered. Part of registerDemoRoutes.
 */
void registerDemoMessages(TestServer &server);

/**
 * The demo's messages with `employeeId` in the demo employee's place (his inbox, sent item and trash),
 * for a server whose signed-in user is another.
 */
void seedDemoMessages(TestServer &server, qint64 employeeId);

/** The demo's messages when the server serves the demo; null otherwise. */
[[nodiscard]] DemoState *demoMessages(TestServer &server);

/**
 * One page of a folder of `owner`, newest first, as the older road sends it (without bodies): the copies
 * sent before `stamp` (seconds since 1970; 0 for the newest), holding `term` in their subject, sender or
 * body when a term is given, at most `size`.
 */
[[nodiscard]] QByteArray demoMessageFolder(
    DemoState &state, qint64 owner, int folder, qint64 stamp, const QString &term, int size);
/** How many copies in the owner's inbox are unread. */
[[nodiscard]] int demoUnreadMessages(const DemoState &state, qint64 owner);
/** The owner's copy of a message with its body; none when the owner holds no copy. */
[[nodiscard]] std::optional<QByteArray> demoSingleMessage(DemoState &state, qint64 owner, const QString &messageId);
/**
 * Sets the status of the owner's copies (3001 read, 3002 deleted, which moves them to the trash); false,
 * changing nothing, when one of them is not the owner's.
 */
[[nodiscard]] bool demoSetMessageStatus(DemoState &state, qint64 owner, const QStringList &recipIds, int status);
/** Moves the owner's copy to the trash, or removes it for good from there; false when it is not the owner's. */
[[nodiscard]] bool demoDeleteMessage(DemoState &state, qint64 owner, const QString &recipId);
/**
 * Sends a message from `owner`: a copy in the sender's sent items and an unread one in every recipient's
 * inbox. The refusal's text when a recipient is no one of the store or the message replied to is unknown.
 */
[[nodiscard]] std::optional<QString> demoSendMessage(DemoState &state, qint64 owner, const QStringList &recipients,
    const QString &subject, const QString &body, int type, const std::optional<QString> &replyTo);

/** The demo store's contact cards: its people and a supplier. Part of registerDemoMessages. */
void seedDemoContacts(TestServer &server);

/** The demo store's people grouped by schedule, as the older contacts road sends them; none outside the demo. */
[[nodiscard]] std::optional<QByteArray> demoContactsXml(TestServer &server);

} // namespace kv::testserver
