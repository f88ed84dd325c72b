// The message detail driven without its page: the folder's message it is handed, and what it hands back
// to the folder list (a delete, a step, the phone's way back, a draft to compose).
#include "messages/messagingdetailviewcontroller.h"

#include "models/messagelist.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

// The recipient id is the message id with an "r" before it, so the two cannot be mixed up
// unnoticed. The body is marked as loaded, so the detail has its text at hand. The user, 77, is
// among the recipients of each message, which gives a reply to all someone to leave out.
older::Message detailMessage(const QString &id, const QString &sender, const QString &senderId)
{
    older::Message message;
    message.messageId = id;
    message.recipId = u"r"_s + id;
    message.sender = sender;
    message.senderId = senderId;
    message.subject = u"Subject "_s + id;
    message.body = u"Body of "_s + id;
    message.bodyLoaded = true;
    message.sentDate = Instant::fromSecondsSince1970(1781604600); // 2026-06-16 10:10 UTC
    message.recipients = {{u"77"_s, u"Ann Ng"_s}, {u"504"_s, u"Tomas Rivera"_s}};
    return message;
}

/** What the detail handed back to its folder list. */
struct DetailOutcome {
    // Rows of the folder list, not message ids: the detail names a message to its list by
    // position.
    QList<int> deleted;
    int nexts = 0;
    int previouses = 0;
    int closes = 0;
    std::vector<MessagingComposeViewController::Draft> drafts;
};

// Stands in for the folder list. The delegate's callbacks capture this fixture, so a controller
// from make() must not be used after the test has ended. They record what they are told and leave
// `list` as it is, so a deleted row is still there for the next step.
class MessagingDetail : public testing::Test {
protected:
    MessagingDetail()
    {
        // The rows used below are 0 for 6101, 1 for 6102 and 2 for 6103.
        list.addMessages(
            {detailMessage(u"6101"_s, u"Maria Alvarez"_s, u"501"_s), detailMessage(u"6102"_s, u"Ben Ortiz"_s, u"503"_s),
                detailMessage(u"6103"_s, u"Aisha Okafor"_s, u"505"_s)},
            100);
    }

    // Makes a detail with every callback set but the directory's contactName, so names come from
    // the messages themselves. The defaults grant both rights.
    std::unique_ptr<MessagingDetailViewController> make(bool isPad, bool canReply = true, bool canCompose = true)
    {
        MessagingDetailViewController::Dependencies deps;
        deps.storeZone = QTimeZone::utc();
        deps.ownId = u"77"_s;
        deps.canReply = canReply;
        deps.canCompose = canCompose;
        deps.isPad = isPad;
        MessagingDetailViewController::Delegate delegate;
        // The detail gets a copy of the list whenever it asks, so it holds no reference into the
        // fixture's list.
        delegate.messageList = [this] { return std::optional<older::MessageList>(list); };
        delegate.deleteMessage = [this](int index) { outcome.deleted.append(index); };
        delegate.selectNext = [this] { ++outcome.nexts; };
        delegate.selectPrevious = [this] { ++outcome.previouses; };
        delegate.close = [this] { ++outcome.closes; };
        delegate.compose
            = [this](MessagingComposeViewController::Draft draft) { outcome.drafts.push_back(std::move(draft)); };
        return std::make_unique<MessagingDetailViewController>(std::move(deps), std::move(delegate));
    }

    older::MessageList list;
    DetailOutcome outcome;
};

TEST_F(MessagingDetail, ShowsTheMessageItIsHandedAndHandsDeletesStepsAndTheWayBackToTheList)
{
    const auto detail = make(false);
    // A detail that has not been told its row reports a message that does not exist, which the
    // page can ask about at any time.
    EXPECT_FALSE(detail->detail().exists) << "nothing before the list shows one";
    detail->show(1, false, u"Inbox"_s);
    const MessageDetail shown = detail->detail();
    ASSERT_TRUE(shown.exists);
    EXPECT_EQ(shown.sender, u"Ben Ortiz"_s);
    EXPECT_EQ(shown.subject, u"Subject 6102"_s);
    // Unlike the recipients of a reply, this text keeps the user, since it shows whom the message
    // was sent to.
    EXPECT_EQ(shown.recipients, u"Ann Ng, Tomas Rivera"_s);
    // Row 1 of three has a neighbour on both sides.
    EXPECT_TRUE(shown.hasPrevious && shown.hasNext);
    EXPECT_EQ(detail->folderTitle(), u"Inbox"_s);

    detail->deleteMessage();
    detail->nextMessage();
    detail->previousMessage();
    detail->close();
    // Row 1 was shown, so the delete reports index 1. The steps and the way back carry no index;
    // the list has to know where it stands.
    EXPECT_EQ(outcome.deleted, QList<int>{1});
    EXPECT_EQ(outcome.nexts, 1);
    EXPECT_EQ(outcome.previouses, 1);
    EXPECT_EQ(outcome.closes, 1);

    // The trash deletes nothing more; a row past the end shows nothing and deletes nothing.
    detail->show(2, true, u"Trash"_s);
    EXPECT_EQ(detail->folderTitle(), u"Trash"_s);
    // Row 2 is the last of three.
    EXPECT_FALSE(detail->detail().hasNext);
    detail->deleteMessage();
    // Three messages fill rows 0 to 2, so 3 is the first row past the end.
    detail->show(3, false, u"Inbox"_s);
    EXPECT_FALSE(detail->detail().exists);
    detail->deleteMessage();
    // Still the one deletion from the inbox: neither the trash nor the missing row added another.
    EXPECT_EQ(outcome.deleted, QList<int>{1});

    // A tablet always shows a message beside the list: there is no way back.
    const auto pane = make(true);
    pane->show(0, false, u"Inbox"_s);
    pane->close();
    // The count is shared by both controllers and stays at the phone's one close.
    EXPECT_EQ(outcome.closes, 1);
}

// One answer and what it should hand back. The member pointer lets a single loop run reply, reply
// all and forward. Subject and recipients are compared only if the title is not empty.
struct AnswerCase {
    const char *name;
    void (MessagingDetailViewController::*answer)();
    bool canReply;
    bool canCompose;
    /** Empty: no draft. */
    QString title;
    QString subject;
    QStringList recipients;
};

TEST_F(MessagingDetail, RepliesAndForwardsHandTheFolderADraftOnlyWithTheirRight)
{
    // Row 1 is 6102 from 503 to 77 and 504. A reply goes to 503, and a reply to all to 503 and
    // 504. Both need canReply alone, as their cases run without canCompose. A forward needs both
    // rights, so each is taken away in turn, and it starts with no recipients.
    const std::vector<AnswerCase> cases{
        {"reply", &MessagingDetailViewController::reply, true, false, u"Reply"_s, u"Re: Subject 6102"_s, {u"503"_s}},
        {"reply to all leaves the user out", &MessagingDetailViewController::replyAll, true, false, u"Reply All"_s,
            u"Re: Subject 6102"_s, {u"503"_s, u"504"_s}},
        {"forward chooses its recipients", &MessagingDetailViewController::forward, true, true, u"Forward"_s,
            u"Fwd: Subject 6102"_s, {}},
        {"no reply without its right", &MessagingDetailViewController::replyAll, false, true, {}, {}, {}},
        {"no forward without the right to choose recipients", &MessagingDetailViewController::forward, true, false, {},
            {}, {}},
        {"no forward without the reply right, which holds it", &MessagingDetailViewController::forward, false, true, {},
            {}, {}},
    };
    for (const auto &c : cases) {
        // The outcome belongs to the fixture, so a draft from the case before would be counted
        // again without this.
        outcome.drafts.clear();
        const auto detail = make(false, c.canReply, c.canCompose);
        detail->show(1, false, u"Inbox"_s);
        (detail.get()->*c.answer)();
        if (c.title.isEmpty()) {
            EXPECT_TRUE(outcome.drafts.empty()) << c.name;
            continue;
        }
        // It has to be an ASSERT, because front() on an empty vector is undefined. A failure here
        // ends the test, and the cases after it do not run.
        ASSERT_EQ(outcome.drafts.size(), 1u) << c.name;
        const auto &draft = outcome.drafts.front();
        EXPECT_EQ(draft.title, c.title) << c.name;
        EXPECT_EQ(draft.subject, c.subject) << c.name;
        EXPECT_EQ(draft.recipients, c.recipients) << c.name;
        // A forward names the message it came from as well, not just a reply.
        EXPECT_EQ(draft.replyToId, std::optional<QString>(u"6102"_s)) << c.name;
        EXPECT_TRUE(draft.body.contains(u"Ben Ortiz"_s) && draft.body.endsWith(u"Body of 6102"_s)) << c.name;
    }
}

TEST_F(MessagingDetail, AReplyQuotesTheSenderByTheDirectorysNameAndAForwardAsTheMessageHasIt)
{
    // The folder list's directory knows Ben Ortiz by his full name.
    MessagingDetailViewController::Delegate delegate;
    delegate.messageList = [this] { return std::optional<older::MessageList>(list); };
    delegate.compose
        = [this](MessagingComposeViewController::Draft draft) { outcome.drafts.push_back(std::move(draft)); };
    // The same person under a longer name than the message carries, so the body shows which source
    // was used.
    delegate.contactName = [](const QString &id) -> std::optional<QString> {
        return id == u"503"_s ? std::optional<QString>(u"Benjamin Ortiz"_s) : std::nullopt;
    };
    MessagingDetailViewController::Dependencies deps;
    deps.storeZone = QTimeZone::utc();
    deps.ownId = u"77"_s;
    deps.canReply = true;
    deps.canCompose = true;
    // This controller has no delete, step or close callbacks, so only calls that do without them
    // are made on it.
    MessagingDetailViewController known(std::move(deps), std::move(delegate));
    known.show(1, false, u"Inbox"_s);
    known.reply();
    known.forward();
    ASSERT_EQ(outcome.drafts.size(), 2u);
    EXPECT_TRUE(outcome.drafts[0].body.contains(u"Benjamin Ortiz"_s)) << outcome.drafts[0].body.toStdString();
    // The quote takes the directory's name, while the draft's fallback name for its recipient
    // stays the one in the message.
    EXPECT_EQ(outcome.drafts[0].defaultRecipientName, u"Ben Ortiz"_s)
        << "an unresolved id still shows the message's name";
    // "Benjamin Ortiz" does not contain "Ben Ortiz", so the first check already needs the
    // message's own form. The second rules out both forms standing side by side.
    EXPECT_TRUE(outcome.drafts[1].body.contains(u"Ben Ortiz"_s) && !outcome.drafts[1].body.contains(u"Benjamin"_s));

    // Without the directory's name the reply quotes the message's sender.
    outcome.drafts.clear();
    const auto detail = make(false);
    detail->show(1, false, u"Inbox"_s);
    detail->reply();
    ASSERT_EQ(outcome.drafts.size(), 1u);
    // make() sets no contactName, so this also shows that a missing callback is allowed.
    EXPECT_TRUE(outcome.drafts[0].body.contains(u"Ben Ortiz"_s));
}

} // namespace
} // namespace kv
