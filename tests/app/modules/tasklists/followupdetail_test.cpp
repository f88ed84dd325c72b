// The follow-up detail's own rules, without a screen: photos in rows of three (phones) or four (tablets),
// Edit on complete work only while the server has not numbered it, the trash for the creator alone, the
// overdue mark from the moment of the update on, and the texts for a missing task name and completer.

#include "faketasklistsenvironment.h"
#include "modules/tasklists/tasklistfollowupsdetailviewcontroller.h"
#include "modules/tasklists/tasklistmodel.h"

#include "models/jsonvalue.h"
#include "offline/tasklistitems.h"

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const QDateTime followUpDetailNow = QDateTime(QDate(2026, 3, 10), QTime(9, 30), QTimeZone::utc());

class FollowUpDetailRules : public testing::Test {
protected:
    std::shared_ptr<kv::TaskListModel> model
        = std::make_shared<kv::TaskListModel>(kv::TaskListModel::Dependencies{nullptr, nullptr, nullptr, nullptr});
    std::shared_ptr<kv::test::FakeTaskListsEnvironment> environment = [] {
        auto made = std::make_shared<kv::test::FakeTaskListsEnvironment>();
        made->user = 502;
        made->fullName = u"Eric Chen"_s;
        made->fixedNow = followUpDetailNow;
        return made;
    }();
    kv::TaskListFollowUpsDetailViewController detail{
        kv::TaskListFollowUpsDetailViewController::Dependencies{model, environment}};

    static kv::TaskListFollowUp followUp(std::int64_t id, unsigned status, std::size_t photos)
    {
        kv::TaskListFollowUp made;
        made.followUpID = id;
        made.taskListID = 601;
        made.taskID = 50;
        made.status = status;
        made.createdBy = 502;
        made.subject = u"Test strips"_s;
        for (std::size_t at = 0; at < photos; ++at) {
            auto photo = std::make_shared<kv::TaskRowPhoto>();
            photo->photoId = std::int64_t(at + 1);
            photo->URL = u"https://photos.example/%1.jpg"_s.arg(at);
            made.attachments.push_back(std::move(photo));
        }
        return made;
    }
};

TEST_F(FollowUpDetailRules, PhotosFillRowsOfThreeOnPhonesAndFourOnTablets)
{
    struct Case {
        int perRow;
        std::size_t photos;
        int rows;
        int lastRowColumns;
    };
    for (const Case &c : {Case{3, 7, 3, 1}, Case{4, 7, 2, 3}, Case{3, 6, 2, 3}, Case{4, 0, 0, 0}, Case{3, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.perRow << " per row, " << c.photos << " photos");
        const auto shown = followUp(81, 0, c.photos);
        detail.updateDetailWithFollowUp(&shown);
        detail.setImagesPerCell(c.perRow);
        EXPECT_EQ(detail.photoRowCount(), c.rows);
        if (c.rows == 0)
            continue;
        int filled = 0;
        for (int column = 0; column < c.perRow; ++column)
            filled += detail.photoIndex(c.rows - 1, column) >= 0 ? 1 : 0;
        EXPECT_EQ(filled, c.lastRowColumns);
        EXPECT_EQ(detail.photoIndex(c.rows - 1, 0), (c.rows - 1) * c.perRow) << "row-major";
        EXPECT_EQ(detail.photoIndex(c.rows, 0), -1) << "beyond the last row";
    }
    const auto seven = followUp(81, 0, 7);
    detail.updateDetailWithFollowUp(&seven);
    detail.setImagesPerCell(3);
    EXPECT_EQ(detail.photoIndex(0, 3), -1) << "a column beyond the row";
    // A photo marked removed on the device is not shown.
    seven.attachments.at(0)->photoState = kv::TaskRowPhoto::removed;
    detail.updateDetailWithFollowUp(&seven);
    EXPECT_EQ(detail.photos().size(), 6);
    EXPECT_EQ(detail.photoRowCount(), 2);
}

TEST_F(FollowUpDetailRules, EditTheTrashAndTheOverdueMark)
{
    struct Case {
        const char *what;
        std::int64_t id;
        unsigned status;
        std::int64_t createdBy;
        bool canEdit;
        bool canDelete;
    };
    for (const Case &c :
        {Case{"open, the user's", 81, 0, 502, true, true}, Case{"in progress, someone else's", 81, 1, 17, true, false},
            Case{"complete and numbered", 81, 2, 502, false, true},
            Case{"complete, not on the server yet", 0, 2, 502, true, true},
            Case{"raised by nobody known", 81, 0, 0, true, false}}) {
        SCOPED_TRACE(c.what);
        auto shown = followUp(c.id, c.status, 0);
        shown.createdBy = c.createdBy;
        detail.updateDetailWithFollowUp(&shown);
        EXPECT_EQ(detail.canEdit(), c.canEdit);
        EXPECT_EQ(detail.canDelete(), c.canDelete);
    }

    // Due at the very moment of the update is overdue already; complete work never is.
    auto due = followUp(81, 0, 0);
    due.dueDate = followUpDetailNow;
    detail.updateDetailWithFollowUp(&due);
    EXPECT_TRUE(detail.overdue());
    due.dueDate = followUpDetailNow.addSecs(60);
    detail.updateDetailWithFollowUp(&due);
    EXPECT_FALSE(detail.overdue());
    due.dueDate = followUpDetailNow.addSecs(-60);
    due.status = 2;
    detail.updateDetailWithFollowUp(&due);
    EXPECT_FALSE(detail.overdue());

    // Without a follow-up there is nothing to edit or delete, and asking changes nothing.
    detail.updateDetailWithFollowUp(nullptr);
    QSignalSpy edits(&detail, &kv::TaskListFollowUpsDetailViewController::editRequested);
    detail.edit();
    detail.requestDelete();
    EXPECT_FALSE(detail.hasFollowUp());
    EXPECT_EQ(edits.count(), 0);
    EXPECT_FALSE(detail.deleteConfirmOpen());
}

// A creator or assignee the store no longer lists as assignable is named as the server stored them; with no
// stored name either, "Unknown Employee"; nobody assigned stays "Unassigned".
TEST_F(FollowUpDetailRules, PeopleNotAssignableAreNamedAsTheServerStoredThem)
{
    struct Case {
        const char *name;
        QByteArray json;
        QString createdBy;
        QString assignee;
    };
    const Case cases[] = {
        {"stored names", R"({"id": 81, "taskListId": 601, "taskRowId": 50, "createdBy": 17, "assignedTo": 23,
            "createdFirstName": "Dana", "createdLastName": "Lee", "assignedFirstName": "", "assignedLastName": "Ortiz"})",
            u"Dana Lee"_s, u"Ortiz"_s},
        {"no stored names", R"({"id": 82, "taskListId": 601, "taskRowId": 50, "createdBy": 17, "assignedTo": 23})",
            u"Unknown Employee"_s, u"Unknown Employee"_s},
        {"the user, nobody assigned", R"({"id": 83, "taskListId": 601, "taskRowId": 50, "createdBy": 502,
            "createdFirstName": "Old", "assignedTo": 0})",
            u"Eric Chen"_s, u"Unassigned"_s},
    };
    for (const Case &c : cases) {
        auto shown = kv::TaskListFollowUp::fromJSON(kv::older::JSONValue::fromJSON(c.json).toObject());
        detail.updateDetailWithFollowUp(&shown);
        EXPECT_EQ(detail.createdBy(), c.createdBy) << c.name;
        EXPECT_EQ(detail.assignee(), c.assignee) << c.name;
    }
}

// "Created" tells when the follow-up was raised: its create date, or the user date of one listed without it.
TEST_F(FollowUpDetailRules, CreatedTellsWhenTheFollowUpWasRaised)
{
    environment->storeZone = u"UTC"_s;
    auto both = followUp(81, 0, 0);
    both.createDate = followUpDetailNow.addSecs(-7200);
    both.userDate = followUpDetailNow.addSecs(-1800);
    detail.updateDetailWithFollowUp(&both);
    EXPECT_TRUE(detail.createdText().endsWith(u" @ 7:30 AM"_s)) << detail.createdText().toStdString();

    auto userDateOnly = followUp(82, 0, 0);
    userDateOnly.userDate = followUpDetailNow.addSecs(-1800);
    detail.updateDetailWithFollowUp(&userDateOnly);
    EXPECT_TRUE(detail.createdText().endsWith(u" @ 9:00 AM"_s)) << detail.createdText().toStdString();
}

TEST_F(FollowUpDetailRules, UnknownNamesAndTheDeleteQuestion)
{
    auto shown = followUp(81, 2, 2);
    shown.completeBy = 4711;
    shown.completeDate = followUpDetailNow;
    shown.createdBy = 17;
    kv::older::ToDoCommentDTO comment;
    comment.text = u"Two boxes"_s;
    comment.ownerId = 502;
    // Late in the evening at the store, already the next day in UTC.
    comment.createDate = kv::Instant::fromUDate(
        double(QDateTime(QDate(2026, 3, 10), QTime(3, 30), QTimeZone::utc()).toMSecsSinceEpoch()));
    // A nick name before the owner name; a writer nobody knows is "NoName", as every comment row says it.
    kv::older::ToDoCommentDTO nicked = comment;
    nicked.ownerId = 4711;
    nicked.nickName = u"Mo"_s;
    nicked.ownerName = u"Maria Alvarez"_s;
    kv::older::ToDoCommentDTO stranger = comment;
    stranger.ownerId = 4711;
    shown.comments = std::vector<kv::older::ToDoCommentDTO>{comment, nicked, stranger};
    environment->storeZone = u"America/New_York"_s;
    detail.updateDetailWithFollowUp(&shown);
    QAbstractItemModelTester tester(detail.comments(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(detail.taskName(), u"Unnamed Task"_s);
    EXPECT_EQ(detail.completedBy(), u"Unknown Employee"_s);
    EXPECT_EQ(detail.createdBy(), u"Unknown Employee"_s);
    EXPECT_EQ(detail.statusText(), u"Complete @ 9:30 AM"_s);
    ASSERT_EQ(detail.commentCount(), 3);
    EXPECT_EQ(detail.commentRows().items().constFirst().owner, u"Eric Chen"_s) << "the user's own comment";
    EXPECT_EQ(detail.commentRows().items().at(1).owner, u"Mo"_s);
    EXPECT_EQ(detail.commentRows().items().at(2).owner, u"NoName"_s);
    const QString written = detail.commentRows().items().constFirst().date;
    EXPECT_TRUE(QRegularExpression(u"^3/9/2026,? 11:30.?PM$"_s).match(written).hasMatch()) << written.toStdString();

    // The question stays while the same follow-up is refreshed, and goes with another one.
    auto own = followUp(82, 0, 1);
    detail.updateDetailWithFollowUp(&own);
    QSignalSpy deletes(&detail, &kv::TaskListFollowUpsDetailViewController::deleteRequested);
    detail.requestDelete();
    detail.openPhoto(0);
    ASSERT_TRUE(detail.deleteConfirmOpen());
    detail.updateDetailWithFollowUp(&own);
    EXPECT_TRUE(detail.deleteConfirmOpen());
    EXPECT_EQ(detail.viewerIndex(), 0);
    detail.updateDetailWithFollowUp(&shown);
    EXPECT_FALSE(detail.deleteConfirmOpen());
    EXPECT_EQ(detail.viewerIndex(), -1);
    detail.updateDetailWithFollowUp(&own);
    detail.requestDelete();
    detail.confirmDelete();
    ASSERT_EQ(deletes.count(), 1);
    EXPECT_EQ(deletes.at(0).at(0).toString(), u"601,50,82"_s);
    detail.confirmDelete();
    EXPECT_EQ(deletes.count(), 1) << "one answer, one deletion";
}

} // namespace
