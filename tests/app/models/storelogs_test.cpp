/*
 * Checks the data behind the store logs: translated terms, setups read from JSON, read marks,
 * search bodies, uploaded attachments and the older XML form of the daily log setup. The JSON
 * types go through KVMappedModel, which either fills a whole object or throws MappingError, while
 * DailyLogParser reports through readError and its list of modules. Two checks read fixture files
 * of the test server, so the ids and names expected there must change together with those files.
 * The rest carry their input inline.
 */
#include "models/dailylogparser.h"
#include "models/kvmappedmodel.h"
#include "models/storelogentries.h"
#include "models/storelogsetups.h"
#include "models/storelogsmodel.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace kv;
using namespace kv::older;

namespace {

// A string table with one translated store-log term.
class StoreLogsTestTranslator : public QTranslator {
public:
    // Answers for a single term in a single context. The null string returned otherwise is how a
    // QTranslator says that it has no translation.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // The views compare the characters; a plain == on the two pointers would compare
        // addresses.
        if (QByteArrayView(context) == "Localizable" && QByteArrayView(sourceText) == "Sick Day")
            return u"Jour de maladie"_s;
        return {};
    }
    // The base class counts as empty as long as no translation file was loaded, and this one never
    // loads any.
    [[nodiscard]] bool isEmpty() const override { return false; }
};

TEST(StoreLogsTranslation, TranslatesKnownTermsOnlyWhenTheServerAllowsIt)
{
    StoreLogsTestTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The texts are looked up while the set is built, so it must be built between installing and
    // removing the translator. The lookups below still give the French text after the translator
    // has gone.
    const StoreLogsTranslationSet set = KVQTLStoreLogsModel::buildLocalizationDataSource();
    QCoreApplication::removeTranslator(&translator);

    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.front().size(), 48) << "49 terms, N/A twice";
    EXPECT_EQ(KVQTLStoreLogsModel::translateValue(u"Sick Day"_s, set, true), u"Jour de maladie"_s);
    EXPECT_EQ(KVQTLStoreLogsModel::translateValue(u"Sick Day"_s, set, false), u"Sick Day"_s);
    EXPECT_EQ(KVQTLStoreLogsModel::translateValue(u"Laceration"_s, set, true), u"Laceration"_s) << "untranslated";
    EXPECT_EQ(KVQTLStoreLogsModel::translateValue(u"Lunch"_s, set, true), u"Lunch"_s) << "not a term";
    EXPECT_EQ(KVQTLStoreLogsModel::translateValue(std::nullopt, set, true), std::nullopt);
    // Equal addresses show that the second call hands out the same object instead of building the
    // set again.
    EXPECT_EQ(&KVQTLStoreLogsModel::localizationDataSource(), &KVQTLStoreLogsModel::localizationDataSource())
        << "one set for the process";
}

// Reads both setups from the fixtures, then feeds in malformed ones to show that wrong types are
// refused and not replaced by defaults.
TEST(StoreLogSetups, TheFixturesMapToModulesTypesAndTheBusinessDay)
{
    const auto daily = KVMappedModel::modelOfClass<DailyLogSetupDTO>(
        QByteArrayView(test::readSourceFile(u"testserver/fixtures/storelog/daily-log-setup.json"_s)));
    EXPECT_EQ(daily.businessHour, 4u);
    EXPECT_EQ(daily.businessMinute, 30u);
    EXPECT_TRUE(daily.supportBusinessHours);
    ASSERT_EQ(daily.modules.size(), 2u);
    EXPECT_EQ(daily.modules[0].setupId, 11);
    EXPECT_TRUE(daily.modules[0].active);
    ASSERT_EQ(daily.modules[0].subjects.size(), 2u);
    EXPECT_EQ(daily.modules[0].subjects[1].chooserItemText(), u"Deliveries"_s);
    EXPECT_EQ(daily.modules[0].issues[0].issueId, 201);

    const auto staff = KVMappedModel::modelOfClass<StaffJournalSetupDTO>(
        QByteArrayView(test::readSourceFile(u"testserver/fixtures/storelog/staff-journal-setup.json"_s)));
    EXPECT_EQ(staff.businessHour, 5u);
    ASSERT_EQ(staff.types.size(), 2u);
    EXPECT_EQ(staff.types[0].topics[0].topicId, 31);
    EXPECT_TRUE(staff.types[0].topics[0].canTranslate);
    EXPECT_EQ(staff.types[1].actions[0].name, u"Called"_s);
    EXPECT_TRUE(staff.kvqtlEmployees().empty()) << "filled by the data cache, not read";

    // In turn: an object where a list belongs, a text as an id, a text as an hour, a list at the
    // top level, and JSON that breaks off.
    for (const char *broken :
        {R"({"modules": {"id": 1}})", R"({"modules": [{"id": "eleven"}]})", R"({"businessHour": "four"})", "[]", "{"}) {
        EXPECT_THROW((void)KVMappedModel::modelOfClass<DailyLogSetupDTO>(QByteArrayView(broken)), MappingError)
            << broken;
    }
    // The wrong element sits two lists deep, so the error has to travel up from the topics through
    // the types.
    EXPECT_THROW(
        (void)KVMappedModel::modelOfClass<StaffJournalSetupDTO>(QByteArrayView(R"({"types": [{"topics": [3]}]})")),
        MappingError);
}

// The active value itself is sorted in descending order, 1 before 0 before -1. That is why Anna
// with 0 comes before Aaron with -1, though by name alone it would be the other way round.
TEST(StoreLogSetups, EmployeesAreListedActiveFirstThenByNameIgnoringCase)
{
    auto employee = [](std::uint64_t id, std::int64_t active, const QString &first) {
        TaskListEmployeeDTO e;
        e.employeeID = id;
        e.active = active;
        e.firstName = first;
        return e;
    };
    StaffJournalSetupDTO setup;
    // The names bob (id 3) and BOB (id 6) are equal when case is ignored, so they reveal whether
    // the sort is stable.
    setup.setKvqtlEmployees({employee(1, 0, u"Anna"_s), employee(2, 1, u"Zoe"_s), employee(3, 1, u"bob"_s),
        employee(4, -1, u"Aaron"_s), employee(5, 1, u"Alice"_s), employee(6, 1, u"BOB"_s)});
    QStringList names;
    for (const auto &e : setup.kvqtlEmployees())
        names.append(e.fullName());
    EXPECT_EQ(names, (QStringList{u"Alice"_s, u"bob"_s, u"BOB"_s, u"Zoe"_s, u"Anna"_s, u"Aaron"_s}))
        << "equal names keep their order";
}

TEST(StoreLogEntries, ReadMarksAndSearchBodies)
{
    const auto mark = KVMappedModel::modelOfClass<ReadEntryDTO>(
        QByteArrayView(R"({"userId": 17, "name": "Ann", "timestamp": 1720051200000})"));
    // The JSON counts milliseconds and the Instant is made from seconds, hence the three zeros
    // fewer. Writing the mark back must restore them.
    EXPECT_EQ(mark.timestamp, Instant::fromSecondsSince1970(1720051200)) << "midnight UTC of 4 July 2024";
    EXPECT_EQ(JSONValue(KVMappedModel::JSONDictionaryFromModel(mark)).toJSON(),
        QByteArray(R"({"userId":17,"name":"Ann","timestamp":1720051200000})"));

    TarnleySearchEntryDTO search;
    search.searchText = u"spill"_s;
    search.employeeId = 17;
    search.hasReplies = true;
    search.startSearchDate = Instant::fromSecondsSince1970(0);
    // Only the text enters this body, although an employee, a reply flag and a start date are set
    // as well.
    EXPECT_EQ(JSONValue(search.requestBody()).toJSON(), QByteArray(R"({"searchText":"spill"})"));
    search.searchText.reset();
    EXPECT_EQ(JSONValue(search.requestBody()).toJSON(), QByteArray("{}"));

    const auto uploaded = KVMappedModel::modelsOfClass<TarnleyAttachmentDTO>(QByteArrayView(
        R"([{"id": 9, "entryId": 4, "name": "a.jpg", "fileType": "image/jpeg", "attachmentKey": "logs/4/a"}])"));
    ASSERT_EQ(uploaded.size(), 1u);
    // The JSON name attachmentKey is mapped to the member key; replyId does not occur in the
    // answer and stays empty.
    EXPECT_EQ(uploaded[0].key, u"logs/4/a"_s);
    EXPECT_FALSE(uploaded[0].replyId);
    EXPECT_THROW(
        (void)KVMappedModel::modelOfClass<ReadEntryDTO>(QByteArrayView(R"({"timestamp": "today"})")), MappingError);
}

// Each module keeps a map from id to name and, beside it, lists of ids and names that remember the
// document order the map cannot give.
TEST(DailyLogParser, ModulesKeepTheirSubjectsAndIssuesInDocumentOrder)
{
    const DailyLogParser parser
        = DailyLogParser::initWithData(test::readSourceFile(u"testserver/fixtures/storelog/daily-log-setup.xml"_s));
    ASSERT_FALSE(parser.readError());
    ASSERT_EQ(parser.modules.size(), 2u);
    const DailyLogModule &operations = parser.modules[0];
    EXPECT_EQ(operations.mid, u"11"_s);
    EXPECT_EQ(operations.name, u"Operations"_s);
    EXPECT_EQ(operations.subjectsOrder, (QStringList{u"101"_s, u"102"_s}));
    EXPECT_EQ(operations.subjectNamesOrder, (QStringList{u"Cleaning"_s, u"Deliveries"_s}));
    EXPECT_EQ(operations.subjects.value(u"102"_s), u"Deliveries"_s);
    EXPECT_EQ(operations.issuesOrder, QStringList{u"201"_s});
    EXPECT_TRUE(parser.modules[1].subjects.isEmpty());
    EXPECT_EQ(parser.modules[1].issueNamesOrder, QStringList{u"Blocked exit"_s});

    // A repeated id keeps the lists aligned with the map.
    const DailyLogParser repeated = DailyLogParser::initWithData(
        R"(<envelope><module id="1"><subject id="5">A</subject><subject id="5">B</subject></module></envelope>)");
    ASSERT_EQ(repeated.modules.size(), 1u);
    // The second subject with id 5 replaces the name A by B in the map and in the name list, and
    // adds no second entry to either list. Position 0 therefore still means the same subject in
    // both.
    EXPECT_EQ(repeated.modules[0].subjectsOrder, QStringList{u"5"_s});
    EXPECT_EQ(repeated.modules[0].subjectNamesOrder, QStringList{u"B"_s});
    EXPECT_EQ(repeated.modules[0].subjects.value(u"5"_s), u"B"_s);

    // The module tag was already open when the document broke off, yet no half-read module is
    // handed out.
    EXPECT_TRUE(DailyLogParser::initWithData("<envelope><module id=\"1\">").modules.empty()) << "unreadable";
}

} // namespace
