/*
 * Follows one inbox page from XML through MessageListParser into a paged MessageList and on to a
 * WatchMessage. The list test covers paging, sorting and look-up by id, the watch test the round
 * trip through a CBOR archive. The tests share the page below, so its order, dates and recipients
 * are part of what they expect.
 */
#include "models/messagelist.h"

#include <QCborMap>
#include <QCborValue>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// The older message stands first, so sorting has something to do, and the second one lacks a body,
// a type and recipients. Sent dates are milliseconds.
const QByteArray inboxPage = R"(<envelope><success>true</success>
  <message>
    <messageId>m-1</messageId><recipId>r-1</recipId><sender>Bo Li</sender><senderId>5</senderId>
    <subject>Swap?</subject><body>Can you take Friday?</body><sentDate>1720065600000</sentDate>
    <type>2003</type><status>3000</status><shareable>true</shareable>
    <recipient id="77"><firstName>Ann</firstName><lastName>Ng</lastName></recipient>
    <recipient id="81"><firstName>Omar</firstName></recipient>
  </message>
  <message>
    <messageId>m-2</messageId><recipId>r-2</recipId><sender>Store</sender><subject>Hours</subject>
    <sentDate>1720152000000</sentDate><status>3001</status>
  </message>
</envelope>)";

TEST(MessageListParser, ReadsThePage)
{
    const MessageListParser parser = MessageListParser::initWithData(inboxPage);
    ASSERT_FALSE(parser.readError());
    ASSERT_EQ(parser.inbox.size(), 2u);
    const Message &first = parser.inbox[0];
    EXPECT_EQ(first.messageId, u"m-1"_s);
    EXPECT_EQ(first.body, u"Can you take Friday?"_s);
    EXPECT_EQ(first.type, 2003);
    EXPECT_TRUE(first.shareable);
    ASSERT_EQ(first.recipients.size(), 2u);
    // First and last name are joined by a blank; without a last name no blank is left at the end.
    EXPECT_EQ(first.recipients[0].fullName, u"Ann Ng"_s);
    EXPECT_EQ(first.recipients[1].fullName, u"Omar"_s);
    EXPECT_FALSE(parser.inbox[1].body) << "a message of the list without a body";
}

TEST(MessageList, PagesOrderAndLookUps)
{
    const MessageListParser page = MessageListParser::initWithData(inboxPage);
    MessageList list;
    EXPECT_EQ(list.getLastMessageTime(), 0);
    // The 2 is the page size. Two messages fill the page, so more may follow; the empty page added
    // at the end of the test clears the flag again.
    list.addMessages(page.inbox, 2);
    EXPECT_TRUE(list.moreToLoad) << "a full page";
    list.sortByDate();
    EXPECT_EQ(list.getMessage(0)->messageId, u"m-2"_s) << "newest first";
    // After sorting, m-1 is last, and its 1720065600000 milliseconds are given as seconds. An
    // empty list gave 0 above.
    EXPECT_EQ(list.getLastMessageTime(), 1720065600.0);
    EXPECT_EQ(list.indexForMessageWithMessageID(u"m-1"_s), 1u);
    EXPECT_FALSE(list.getMessage(2));
    list.removeMessageWithID(u"m-2"_s);
    EXPECT_EQ(list.count(), 1u);
    EXPECT_FALSE(list.indexForMessageWithMessageID(u"m-2"_s));
    list.addMessages({}, 2);
    EXPECT_FALSE(list.moreToLoad);
}

TEST(WatchMessage, TravelsAsAKeyedArchiveAndRefusesAnythingElse)
{
    WatchMessage message;
    message.copyFromMessage(MessageListParser::initWithData(inboxPage).inbox[0]);
    // The recipients' ids travel as text, in document order.
    EXPECT_EQ(message.contactIds, (std::vector<QString>{u"77"_s, u"81"_s}));
    const QByteArray archive = message.archivedData();
    EXPECT_EQ(WatchMessage::unarchive(archive), message);

    const QCborMap keys = QCborValue::fromCbor(archive).toMap();
    for (const char16_t *key : {u"messageId", u"subject", u"body", u"sender", u"senderId", u"senderImageUrl",
             u"sentDate", u"recipId", u"contactIds", u"status"})
        EXPECT_TRUE(keys.contains(QString::fromUtf16(key))) << qPrintable(QString::fromUtf16(key));

    // Each variant starts from the good archive and breaks one thing, so a refusal can only come
    // from that. The 42 is valid CBOR but no map, so decoding alone is not enough to be accepted.
    QCborMap wrongKind = keys;
    wrongKind.insert(u"status"_s, u"read"_s);
    QCborMap missing = keys;
    missing.remove(u"messageId"_s);
    for (const QByteArray &bad : {QByteArray(), QByteArray("not cbor"), wrongKind.toCborValue().toCbor(),
             missing.toCborValue().toCbor(), QCborValue(42).toCbor()})
        EXPECT_FALSE(WatchMessage::unarchive(bad));
}

} // namespace
