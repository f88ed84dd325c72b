// The task-list and follow-up write targets: method, path, query and body of each case, the photo parts
// in their order with the names the server reads, the parts' ids recorded on a photo whose upload is
// stored, and the labels and ids a stored write is filed under.

#include "offline/tasklistfollowuptarget.h"
#include "offline/prettyjson.h"
#include "offline/tasklisttarget.h"

#include "foundation/clock.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

/** The form names of a multipart body, in order. */
QStringList targetPartNames(const QByteArray &body)
{
    // Matches only where name directly follows form-data, so the file name later in the same
    // header line is not taken for a part. The pattern is static and thus compiled once for all
    // calls.
    static const QRegularExpression name(QStringLiteral("Content-Disposition: form-data; name=\"([^\"]+)\""));
    QStringList names;
    // Photo bytes need not be valid UTF-8. The conversion puts replacement characters in their
    // place, which leaves the ASCII header lines between them readable to the pattern.
    for (auto it = name.globalMatch(QString::fromUtf8(body)); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Makes a photo that exists only on the device: bytes, a local file URL and a time, with no server
// id set. Empty bytes give the photo that cannot be uploaded, for which the targets produce no
// parts. The result is shared, so a test can see the keys that a target records on it.
std::shared_ptr<TaskRowPhoto> devicePhoto(QByteArray bytes)
{
    auto photo = std::make_shared<TaskRowPhoto>();
    // In milliseconds, and sent as plain decimal text: the timestamp part reads "1700000000123".
    photo->timestamp = 1700000000123;
    photo->localPhotoData = std::move(bytes);
    // Only the last segment is sent, as the file name IMG_0001.jpg. The directories stay on the
    // device.
    photo->fileURL = QStringLiteral("file:///home/u/photos/IMG_0001.jpg");
    photo->photoState = TaskRowPhoto::added;
    return photo;
}

// One row of the table the two suites below share. The request is a function rather than a
// finished value, so the target is built while its own test runs and not when the suites are
// registered, and a failure there counts against that case.
struct TargetCase {
    const char *name;
    std::function<RequestDescription()> request;
    HttpMethod method;
    QString path;
    QString query; ///< "" for none
    QByteArray body; ///< the exact JSON body; "-" for a multipart body, "" for none
};

// Adds nothing to its base. It exists so that the task-list and the follow-up cases can run
// through the same test body under separate suite prefixes.
class RequestOfEachCase : public testing::TestWithParam<TargetCase> {};

TEST_P(RequestOfEachCase, HasItsMethodPathQueryAndBody)
{
    const TargetCase &c = GetParam();
    const RequestDescription request = c.request();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, c.path);
    // Putting the items back into a QUrlQuery gives one string to compare, such as "date=250", in
    // which the order of the items counts as well.
    QUrlQuery query;
    query.setQueryItems(request.query);
    EXPECT_EQ(query.toString(), c.query);
    // An ASSERT, because the dictionary is dereferenced below. It must be present even when the
    // target has no header of its own to put in it.
    ASSERT_TRUE(request.headers) << "the offline plugin adds the session's headers to a header dictionary";
    if (c.body.isEmpty()) {
        EXPECT_EQ(request.body.kind, RequestBody::Kind::none);
    } else if (c.body == "-") {
        // Only the content type is compared here, since the exact bytes depend on the boundary.
        // The parts and their order are checked by the photo and creation tests further down.
        EXPECT_TRUE(request.headers->value(QStringLiteral("Content-Type")).startsWith(u"multipart/form-data"));
    } else {
        // The table holds compact JSON, and its first character decides how it is compared. An
        // array, even the empty "[]", is expected pretty-printed with a charset in the content
        // type, while an object is expected exactly as written in the table.
        if (c.body.startsWith('[')) {
            EXPECT_EQ(request.body.data, prettyPrintedJSON(c.body)) << "a JSON array goes out pretty-printed";
            EXPECT_EQ(request.headers->value(QStringLiteral("Content-Type")), u"application/json; charset=utf-8");
        } else {
            // A comparison of bytes, so the order of the keys is part of what is expected, and a
            // reordered form fails although it means the same JSON.
            EXPECT_EQ(request.body.data, c.body);
        }
    }
}

// Gives a follow-up the server already knows, under id 501. Every call makes a new object, so a
// test may set the id to 0 or change the status without touching another test's copy.
std::shared_ptr<TaskListFollowUp> followUp501()
{
    auto followUp = std::make_shared<TaskListFollowUp>();
    followUp->followUpID = 501;
    followUp->taskListID = 12;
    followUp->taskID = 34;
    // The status is an index that uploads write as a word: 2 goes out as "Complete" and 0 as
    // "NotComplete".
    followUp->status = 2;
    followUp->subject = QStringLiteral("Fix the freezer door");
    followUp->assignedTo = 40;
    // Dates go out as milliseconds since the epoch, so this one appears as 86400000, exactly one
    // day.
    followUp->dueDate = QDateTime::fromMSecsSinceEpoch(86'400'000);
    return followUp;
}

// The same comment is written in two shapes. Sent on its own it has id, createDate, text, ownerId
// and nickName; inside a creation form it shrinks to its text and its time, which is then called
// userDate.
older::ToDoCommentDTO followUpComment()
{
    older::ToDoCommentDTO comment;
    comment.commentId = 0;
    comment.text = QStringLiteral("Seal ordered");
    comment.createDate = Instant::fromMilliseconds(5000);
    comment.ownerId = 33;
    comment.nickName = QStringLiteral("Jane");
    return comment;
}

// Empty, so whatever headers a request shows were put there by the target itself. Being at
// namespace scope, it can be used by the captureless lambdas in the tables.
const HttpHeaders noHeaders;

// The lambda at the end makes each case's name the suffix of its test name, so names must be
// unique within the suite and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TaskList, RequestOfEachCase,
    testing::Values(
        TargetCase{"load_without_date", [] { return TaskListTarget::loadForDate(std::nullopt).request(noHeaders); },
            HttpMethod::get, QStringLiteral("/kv/rest/qtl/tasklist/view"), {}, {}},
        TargetCase{"load_drops_the_fraction",
            [] { return TaskListTarget::loadForDate(QDateTime::fromMSecsSinceEpoch(250)).request(noHeaders); },
            HttpMethod::get, QStringLiteral("/kv/rest/qtl/tasklist/view"), QStringLiteral("date=250"), {}},
        TargetCase{"update_with_no_rows", [] { return TaskListTarget::update(12, {}).request(noHeaders); },
            HttpMethod::put, QStringLiteral("/kv/rest/qtl/tasklist/12/task"), {}, "[]"},
        TargetCase{"list_comments",
            [] {
                // A comment on the whole list has no taskId in its body. Compare the next case,
                // where each entry has one.
                return TaskListTarget::addComments(12, {{QStringLiteral("ok"), QDateTime::fromMSecsSinceEpoch(1500)}})
                    .request(noHeaders);
            },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/12/comments"), {},
            R"([{"text":"ok","createDate":1500}])"},
        TargetCase{"row_comments_carry_the_row",
            [] {
                // The path names the list but not the row, so the row number 7 has to be repeated
                // in every entry of the body.
                return TaskListTarget::addRowComments(12, 7,
                    {{QStringLiteral("a"), QDateTime::fromMSecsSinceEpoch(1)},
                        {QStringLiteral("b"), QDateTime::fromMSecsSinceEpoch(2)}})
                    .request(noHeaders);
            },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/12/task/comments"), {},
            R"([{"text":"a","createDate":1,"taskId":7},{"text":"b","createDate":2,"taskId":7}])"},
        TargetCase{"update_of_one_row_is_a_json_array",
            [] {
                // A single row still goes out as an array of one, not as a bare object.
                return TaskListTarget::update(12, {older::JSONValue(older::JSONObject{{QStringLiteral("id"), 3}})})
                    .request(noHeaders);
            },
            HttpMethod::put, QStringLiteral("/kv/rest/qtl/tasklist/12/task"), {}, R"([{"id":3}])"},
        TargetCase{"row_photo",
            [] { return TaskListTarget::addTaskRowPhoto(12, 7, devicePhoto("jpeg")).request(noHeaders); },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/12/task/7/attachment"), {}, "-"},
        TargetCase{"row_photo_removal", [] { return TaskListTarget::deleteTaskRowPhoto(12, 7, 99).request(noHeaders); },
            HttpMethod::delete_, QStringLiteral("/kv/rest/qtl/tasklist/12/task/7/attachment/99"), {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The cases show which id each path is built from. Creation uses the list and row passed in, as
// there is no follow-up id yet, while every later write goes by the follow-up's own id, 501. The
// key order differs too: creation writes the status after the dates, an update writes it first.
INSTANTIATE_TEST_SUITE_P(FollowUp, RequestOfEachCase,
    testing::Values(
        TargetCase{"create_entry_before_task",
            [] {
                // Turns the shared sample into one not yet on the server: id 0, not complete, and
                // a user date of 1000, which an update leaves out of its body.
                auto followUp = followUp501();
                followUp->followUpID = 0;
                followUp->status = 0;
                followUp->userDate = QDateTime::fromMSecsSinceEpoch(1000);
                return TaskListFollowUpTarget::create(followUp, 12, 34).request(noHeaders);
            },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/12/task/34/followup"), {},
            R"({"subject":"Fix the freezer door","assignedTo":40,"dueDate":86400000,"userDate":1000,"status":"NotComplete"})"},
        TargetCase{"create_v2",
            [] { return TaskListFollowUpTarget::createV2(followUp501(), 12, 34).request(noHeaders); }, HttpMethod::post,
            QStringLiteral("/kv/rest/qtl/tasklist/12/task/34/followup/v2"), {}, "-"},
        TargetCase{"update", [] { return TaskListFollowUpTarget::update(followUp501()).request(noHeaders); },
            HttpMethod::put, QStringLiteral("/kv/rest/qtl/tasklist/followup/501"), {},
            R"({"status":"Complete","subject":"Fix the freezer door","assignedTo":40,"dueDate":86400000})"},
        TargetCase{"status_only", [] { return TaskListFollowUpTarget::updateStatus(followUp501()).request(noHeaders); },
            HttpMethod::put, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/status"), {},
            R"({"status":"Complete"})"},
        TargetCase{"delete", [] { return TaskListFollowUpTarget::deleteFollowUp(followUp501()).request(noHeaders); },
            HttpMethod::delete_, QStringLiteral("/kv/rest/qtl/tasklist/followup/501"), {}, {}},
        TargetCase{"comment",
            [] { return TaskListFollowUpTarget::addComment(followUp501(), followUpComment()).request(noHeaders); },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/comment"), {},
            R"({"id":0,"createDate":5000,"text":"Seal ordered","ownerId":33,"nickName":"Jane"})"},
        TargetCase{"photo",
            [] { return TaskListFollowUpTarget::addPhoto(followUp501(), devicePhoto("jpeg")).request(noHeaders); },
            HttpMethod::post, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/attachment"), {}, "-"},
        TargetCase{"photo_removal",
            [] { return TaskListFollowUpTarget::deletePhoto(followUp501(), 77).request(noHeaders); },
            HttpMethod::delete_, QStringLiteral("/kv/rest/qtl/tasklist/followup/501/attachment/77"), {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TaskListTarget, APhotoUploadStoresItsPartsAndThePhotoNamesThem)
{
    // The bytes begin with values that are not valid UTF-8, as real image data would, so the test
    // also shows that they do not disturb the search for part names. The second escape ends before
    // the j, which is not a hexadecimal digit.
    const auto photo = devicePhoto("\xff\xd8jpeg-bytes");
    const TaskListTarget target = TaskListTarget::addTaskRowPhoto(12, 7, photo);
    EXPECT_EQ(targetPartNames(target.request(noHeaders).body.data),
        (QStringList{QStringLiteral("timestamp"), QStringLiteral("file")}));
    // The keys name stored parts, so a request that is merely sent must leave them unset.
    EXPECT_FALSE(photo->localMultipartKeys) << "building the request records nothing";

    // This call has a side effect: it makes the parts to be stored and writes their ids onto the
    // photo, which the target shares with the test. The keys below must therefore be compared with
    // the ids of this very result.
    const std::vector<NetworkMultipart> parts = target.networkMultipart();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, QStringLiteral("timestamp"));
    EXPECT_EQ(parts[0].data, QByteArray("1700000000123"));
    EXPECT_FALSE(parts[0].fileName || parts[0].mimeType);
    EXPECT_EQ(parts[1].name, QStringLiteral("file"));
    EXPECT_EQ(parts[1].fileName, QStringLiteral("IMG_0001.jpg"));
    EXPECT_EQ(parts[1].mimeType, QStringLiteral("image/jpeg"));
    // The ids are kept in the order of the parts, timestamp first. The synchronizer's
    // forgetUnsentPhoto() takes ids of this kind to find a stored upload again.
    EXPECT_EQ(photo->localMultipartKeys, (QStringList{parts[0].id, parts[1].id}));
    EXPECT_EQ(target.assosiatedObjectId(), QStringLiteral("12"));
    // A load concerns no particular list, so it has no id to be filed under.
    EXPECT_EQ(TaskListTarget::loadForDate(std::nullopt).assosiatedObjectId(), QString());
}

// Empty bytes drop the whole upload, including the timestamp, which would otherwise go out as a
// part with no file beside it.
TEST(TaskListTarget, APhotoWithoutBytesHasNoPartsAndKeepsItsKeys)
{
    const auto photo = devicePhoto({});
    // Stands for a key from an earlier upload. Producing no parts must leave it alone, since
    // replacing it with an empty list would lose the link to what was stored then.
    photo->localMultipartKeys = QStringList{QStringLiteral("K1")};
    const TaskListTarget target = TaskListTarget::addTaskRowPhoto(12, 7, photo);
    EXPECT_TRUE(target.networkMultipart().empty());
    EXPECT_TRUE(targetPartNames(target.request(noHeaders).body.data).isEmpty());
    EXPECT_EQ(photo->localMultipartKeys, QStringList{QStringLiteral("K1")});
    // A target that carries no photo answers with an empty list in the same way, so a caller need
    // not ask first which kind it has.
    EXPECT_TRUE(TaskListTarget::update(12, {}).networkMultipart().empty());
}

TEST(FollowUpTarget, CreationSendsTheFormAndThePhotosThatHaveBytesButRecordsNoKeys)
{
    auto followUp = followUp501();
    followUp->followUpID = 0;
    // One photo with bytes and one without: the second adds neither a timestamp nor a file, so the
    // form and one pair make three parts rather than five.
    followUp->attachments = {devicePhoto("jpeg"), devicePhoto({})};
    const TaskListFollowUpTarget target = TaskListFollowUpTarget::createV2(followUp, 12, 34);
    EXPECT_EQ(targetPartNames(target.request(noHeaders).body.data),
        (QStringList{QStringLiteral("followup"), QStringLiteral("timestamp"), QStringLiteral("file")}));
    const auto parts = target.networkMultipart();
    ASSERT_EQ(parts.size(), 3u);
    // The form comes first and is plain JSON. It has no file name or type, which only the file
    // part gets.
    EXPECT_TRUE(parts[0].data.startsWith(R"({"subject":"Fix the freezer door")")) << parts[0].data.toStdString();
    EXPECT_FALSE(parts[0].fileName || parts[0].mimeType);
    // Unlike a photo upload, a creation leaves the photo's keys unset even after its parts were
    // made. Its stored write is found again by operation id, as forgetUnsentFollowUp() does with
    // the suffix.
    EXPECT_FALSE(followUp->attachments[0]->localMultipartKeys);

    const auto photo = devicePhoto("jpeg");
    // The same kind of photo added to a follow-up that already exists does get its keys, just as a
    // task row photo does.
    const auto upload = TaskListFollowUpTarget::addPhoto(followUp501(), photo).networkMultipart();
    ASSERT_EQ(upload.size(), 2u);
    EXPECT_EQ(photo->localMultipartKeys, (QStringList{upload[0].id, upload[1].id}));
}

TEST(FollowUpTarget, LabelsAndTheIdPrefixAWriteIsStoredUnder)
{
    auto followUp = followUp501();
    followUp->followUpID = 0;
    const auto creation = TaskListFollowUpTarget::createV2(followUp, 12, 34);
    // Must stay equal to the text that TaskListSynchronizer::followUpCreationOperationId() gives
    // for list 12, row 34 and this suffix. If the two drifted apart, a stored creation could no
    // longer be found and forgotten by its id.
    EXPECT_EQ(creation.offlineOperationPrefixId() + followUp->offlineOperationIdSuffix(),
        QStringLiteral("TLFollowUpCreateV2POST/kv/rest/qtl/tasklist/12/task/34/followup/v212,34,0"));
    EXPECT_EQ(TaskListFollowUpTarget::create(followUp, 12, 34).metaAction(), QStringLiteral("TLFollowUp"));
    const auto removal = TaskListFollowUpTarget::deletePhoto(followUp501(), 77);
    EXPECT_EQ(removal.metaAction(), QStringLiteral("TLFollowUpDeletePhoto"));
    // The photo id 77 is part of the path and so of the prefix, which keeps the removals of two
    // photos apart.
    EXPECT_EQ(removal.offlineOperationPrefixId(),
        QStringLiteral("TLFollowUpDeletePhotoDELETE/kv/rest/qtl/tasklist/followup/501/attachment/77"));
    // The path names only the follow-up, so the list number comes from the follow-up's own
    // taskListID.
    EXPECT_EQ(removal.assosiatedObjectId(), QStringLiteral("12"));
    EXPECT_TRUE(removal.networkMultipart().empty());
}

TEST(FollowUpForms, CreationAddsTheCompletionAndCommentsOnlyWhenThereAreAny)
{
    // A copy of the pointed-to value, so the changes below stay within this test.
    TaskListFollowUp followUp = *followUp501();
    // With no subject the key vanishes from the form instead of being written empty or null.
    followUp.subject.reset();
    followUp.completeBy = 9;
    followUp.completedFirstName = QStringLiteral("Ann");
    followUp.completeDate = QDateTime::fromMSecsSinceEpoch(7000);
    followUp.comments = std::vector<older::ToDoCommentDTO>{followUpComment()};
    // The completion fields and the comments follow the status. The user date was never set and is
    // written as 0 rather than left out, unlike the missing subject.
    EXPECT_EQ(older::JSONValue(followUp.JSONForUpload(TaskListFollowUp::UploadMode::creation)).toJSON(),
        QByteArray(
            R"({"assignedTo":40,"dueDate":86400000,"userDate":0,"status":"Complete","completeBy":9,)"
            R"("completedFirstName":"Ann","completeDate":7000,"comments":[{"userDate":5000,"text":"Seal ordered"}]})"));

    // Reading takes the server's names, with taskRowId as the row and an attachment's id as the
    // photo's id. The suffix then becomes "12,34,501", the third number showing that the server
    // knows this follow-up.
    const TaskListFollowUp read = TaskListFollowUp::fromJSON(older::JSONValue::fromJSON(
        R"({"id":501,"taskListId":12,"taskRowId":34,"status":"InProgress","templateName":"Cold room",)"
        R"("attachments":[{"id":8,"userTimestamp":99}]})")
                                                                 .toObject());
    EXPECT_EQ(read.offlineOperationIdSuffix(), QStringLiteral("12,34,501"));
    // The word "InProgress" is read as index 1, between "NotComplete" at 0 and "Complete" at 2.
    EXPECT_EQ(read.status, 1u);
    EXPECT_EQ(read.templateName, QStringLiteral("Cold room"));
    ASSERT_EQ(read.attachments.size(), 1u);
    EXPECT_EQ(read.attachments[0]->photoId, 8);

    // The follow-up lists give the status as its index.
    const auto statusOf = [](const char *json) {
        // Parses just the status from a small object, so that a number and a word can be tried
        // through the same reader.
        return TaskListFollowUp::fromJSON(older::JSONValue::fromJSON(json).toObject()).status;
    };
    // A known index is taken as it is, while the number 7 and the word "Unknown" below both fall
    // back to 0.
    EXPECT_EQ(statusOf(R"({"id":82,"status":2})"), 2u);
    EXPECT_EQ(statusOf(R"({"id":82,"status":7})"), 0u) << "an unknown index reads as not complete";
    EXPECT_EQ(statusOf(R"({"id":82,"status":"Unknown"})"), 0u);
}

} // namespace

namespace {

// What a stubbed request answers with: the task lists of "now", one checked row for a row write, the
// follow-up's form or the comment as sent, "stub" for a follow-up removal, nothing for the rest.
TEST(TargetSampleData, EachCaseAnswersAStubbedRequestWithItsCannedBody)
{
    // The sample takes its date from the running clock. Reading the clock before and after gives
    // bounds that the value must lie between, so no fixed time is needed.
    const qint64 before = clockMSecsSinceEpoch();
    const QByteArray day = TaskListTarget::loadForDate(std::nullopt).sampleData(noHeaders);
    const qint64 after = clockMSecsSinceEpoch();
    const older::JSONValue read = older::JSONValue::fromJSON(day);
    ASSERT_TRUE(read.isObject()) << day.toStdString();
    ASSERT_EQ(read.toObject().size(), 1);
    // find() gives a pointer, which is tested before use. The value must be a string, although it
    // holds only digits.
    const older::JSONValue *date = read.toObject().find(QStringLiteral("date"));
    ASSERT_TRUE(date && date->isString()) << "the milliseconds are written as text";
    bool digits = false;
    // The flag is needed as well as the number, because toLongLong() returns 0 for text that is
    // not a number.
    const qint64 millis = date->toString().toLongLong(&digits);
    EXPECT_TRUE(digits && millis >= before && millis <= after) << day.toStdString();
    // The answer is fixed and does not follow the request: no rows are sent, yet one checked row
    // comes back.
    EXPECT_EQ(TaskListTarget::update(12, {}).sampleData(noHeaders),
        QByteArray(R"([{"id":1,"controlValues":[{"booleanValue":{"id":1,"value":true}}]}])"));

    auto followUp = followUp501();
    // Each pair is the sample and then the expected bytes, with {} for an empty answer. Where a
    // form is echoed, it is the one this follow-up would send, so status 2 reads "Complete" and
    // the unset user date reads 0.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {TaskListTarget::addComments(12, {{QStringLiteral("ok"), QDateTime::fromMSecsSinceEpoch(1)}})
                .sampleData(noHeaders),
            {}},
        {TaskListTarget::addRowComments(12, 7, {}).sampleData(noHeaders), {}},
        {TaskListTarget::addTaskRowPhoto(12, 7, devicePhoto("jpeg")).sampleData(noHeaders), {}},
        {TaskListTarget::deleteTaskRowPhoto(12, 7, 99).sampleData(noHeaders), {}},
        {TaskListFollowUpTarget::create(followUp, 12, 34).sampleData(noHeaders),
            R"({"subject":"Fix the freezer door","assignedTo":40,"dueDate":86400000,"userDate":0,"status":"Complete"})"},
        {TaskListFollowUpTarget::update(followUp).sampleData(noHeaders),
            R"({"status":"Complete","subject":"Fix the freezer door","assignedTo":40,"dueDate":86400000})"},
        {TaskListFollowUpTarget::updateStatus(followUp).sampleData(noHeaders), R"({"status":"Complete"})"},
        {TaskListFollowUpTarget::deleteFollowUp(followUp).sampleData(noHeaders), "stub"},
        {TaskListFollowUpTarget::addComment(followUp, followUpComment()).sampleData(noHeaders),
            R"({"id":0,"createDate":5000,"text":"Seal ordered","ownerId":33,"nickName":"Jane"})"},
        {TaskListFollowUpTarget::createV2(followUp, 12, 34).sampleData(noHeaders), {}},
        {TaskListFollowUpTarget::addPhoto(followUp, devicePhoto("jpeg")).sampleData(noHeaders), {}},
        {TaskListFollowUpTarget::deletePhoto(followUp, 77).sampleData(noHeaders), {}},
    };
    // EXPECT rather than ASSERT, so one wrong sample does not hide the ones after it.
    for (const auto &[sample, expected] : cases)
        EXPECT_EQ(sample, expected);
}

} // namespace
