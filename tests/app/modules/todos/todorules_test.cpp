// The to-do list's rules without screens: the work-week days left in the store's week, the sections by
// due day in the store's zone (the Later cap and the one-month rule), the filters, the 50-character
// subject, the alert picker's values and texts, and the due-date picker's floor.

#include "todos/todorules.h"

#include "shell/strings/appstringtable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QScopeGuard>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kv::todos {
namespace {

using older::ToDoItemDTO;

const QTimeZone rulesStoreZone("America/New_York");

Instant rulesAt(QDate day, int hour, int minute = 0)
{
    return Instant::fromMilliseconds(double(QDateTime(day, QTime(hour, minute), rulesStoreZone).toMSecsSinceEpoch()));
}

ToDoItemDTO rulesToDo(std::int64_t id, Instant due, std::uint64_t status = ToDoItemDTO::notStartedStatus)
{
    ToDoItemDTO toDo;
    toDo.toDoId = id;
    toDo.subject = QStringLiteral("To-do %1").arg(id);
    toDo.dueDate = due;
    toDo.status = status;
    toDo.priority = 2;
    return toDo;
}

std::vector<std::int64_t> rulesIds(const std::vector<ToDoItemDTO> &list)
{
    std::vector<std::int64_t> ids;
    for (const auto &toDo : list)
        ids.push_back(toDo.toDoId);
    return ids;
}

TEST(ToDoWorkWeek, DaysLeftFollowTheStoresWeekStart)
{
    struct Case {
        int weekday;
        int weekStart;
        int remaining;
    };
    // Weekdays 1 Sunday to 7 Saturday.
    const Case cases[] = {
        {4, 2, 4}, // Wednesday, week from Monday: Thursday to Sunday
        {2, 2, 6}, // Monday, its first day
        {1, 2, 0}, // Sunday, its last day
        {7, 1, 0}, // Saturday, week from Sunday
        {1, 1, 6},
        {6, 1, 1}, // Friday: Saturday is left
        {5, 5, 6}, // Thursday, week from Thursday
        {4, 5, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(remainingDaysInThisWeek(c.weekday, c.weekStart), c.remaining)
            << "weekday " << c.weekday << ", week start " << c.weekStart;
    EXPECT_EQ(weekdayOf(QDate(2026, 12, 20)), 1) << "a Sunday";
    EXPECT_EQ(weekdayOf(QDate(2026, 12, 19)), 7) << "a Saturday";
}

TEST(ToDoSections, DueDayDecidesTheSectionAndTheOneMonthRule)
{
    struct Case {
        QDate today;
        QDate due;
        int remaining;
        std::optional<ToDoSection> section;
    };
    const QDate d(2026, 3, 10);
    const Case cases[] = {
        {d, d, 3, ToDoSection::today},
        {d, d.addDays(-40), 3, ToDoSection::today}, // overdue of any age
        {d, d.addDays(1), 3, ToDoSection::thisWorkWeek},
        {d, d.addDays(3), 3, ToDoSection::thisWorkWeek},
        {d, d.addDays(4), 3, ToDoSection::later},
        {d, d.addDays(1), 0, ToDoSection::later}, // the last day of the work week: tomorrow is later
        {d, QDate(2026, 4, 10), 3, ToDoSection::later}, // exactly one month ahead
        {d, QDate(2026, 4, 11), 3, std::nullopt}, // a month and a day
        {d, QDate(2026, 4, 9), 3, ToDoSection::later},
        {QDate(2026, 1, 31), QDate(2026, 2, 28), 0, ToDoSection::later}, // a short month is still within one
        {QDate(2026, 1, 31), QDate(2026, 3, 1), 0, std::nullopt},
        {QDate(2026, 12, 20), QDate(2027, 1, 20), 0, ToDoSection::later}, // over the year's end
        {QDate(2026, 12, 20), QDate(2027, 1, 21), 0, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sectionForDueDay(c.today, c.due, c.remaining), c.section)
            << c.today.toString(Qt::ISODate).toStdString() << " -> " << c.due.toString(Qt::ISODate).toStdString();
}

TEST(ToDoSections, LaterKeepsTheFirstTwentyFiveInListOrder)
{
    const QDate today(2026, 3, 10);
    std::vector<ToDoItemDTO> toDos;
    for (int i = 1; i <= 27; ++i)
        toDos.push_back(rulesToDo(i, rulesAt(today.addDays(5 + i % 20), 9, i)));
    const ToDoSections built = buildSections(toDos, rulesAt(today, 8), rulesStoreZone, 2, ToDoFilter::showAll);
    ASSERT_EQ(built.sections[2].size(), 25u);
    // The two latest due are the ones left out.
    for (const auto &toDo : built.sections[2])
        EXPECT_TRUE(toDo.toDoId != 19 && toDo.toDoId != 18) << toDo.toDoId;
    EXPECT_TRUE(built.sections[0].empty());
}

TEST(ToDoSections, StoreDayNotDeviceDayAndCompleteSinkBelowOpen)
{
    // 23:30 in the store on the 10th is already the 11th in UTC: still today for the store.
    const QDate today(2026, 3, 10);
    const Instant now = rulesAt(today, 8);
    std::vector<ToDoItemDTO> toDos{rulesToDo(1, rulesAt(today, 23, 30)),
        rulesToDo(2, rulesAt(today.addDays(-3), 9), ToDoItemDTO::completeStatus), rulesToDo(3, rulesAt(today, 7)),
        rulesToDo(4, rulesAt(today.addDays(1), 0, 10))};
    const ToDoSections built = buildSections(toDos, now, rulesStoreZone, 2, ToDoFilter::showAll);
    EXPECT_EQ(rulesIds(built.sections[0]), (std::vector<std::int64_t>{3, 1, 2}));
    EXPECT_EQ(rulesIds(built.sections[1]), (std::vector<std::int64_t>{4}));
}

TEST(ToDoSections, FiltersJudgeAtTheLoadTime)
{
    const QDate today(2026, 3, 10);
    ToDoItemDTO overdue = rulesToDo(1, rulesAt(today, 7));
    ToDoItemDTO laterToday = rulesToDo(2, rulesAt(today, 18));
    laterToday.status = ToDoItemDTO::inProgressStatus;
    laterToday.priority = 0;
    struct Case {
        ToDoFilter filter;
        std::vector<std::int64_t> ids;
    };
    const Case cases[] = {
        {ToDoFilter::showAll, {1, 2}},
        {ToDoFilter::overdue, {1}}, // the one due later today is not overdue until a load after it
        {ToDoFilter::notStarted, {1}},
        {ToDoFilter::inProgress, {2}},
        {ToDoFilter::highPriority, {2}},
    };
    for (const Case &c : cases) {
        const ToDoSections built
            = buildSections({overdue, laterToday}, rulesAt(today, 12), rulesStoreZone, 2, c.filter);
        EXPECT_EQ(rulesIds(built.sections[0]), c.ids) << int(c.filter);
    }
}

TEST(ToDoSubject, FiftyCharactersAtMost)
{
    const QString fortyFive(45, u'a');
    const QString fifty(50, u'b');
    struct Case {
        QString old;
        qsizetype start;
        qsizetype length;
        QString replacement;
        QString text;
        bool asTyped;
    };
    const Case cases[] = {
        {fortyFive, 45, 0, QStringLiteral("0123456789"), fortyFive + QStringLiteral("01234"), false},
        {fifty, 50, 0, QStringLiteral("x"), fifty, false}, // typing at the end changes nothing
        {fifty, 0, 0, QStringLiteral("x"), QStringLiteral("x") + fifty.left(49), false}, // the last one drops
        {fifty, 10, 5, QStringLiteral("yy"), fifty.left(10) + QStringLiteral("yy") + fifty.mid(15), false},
        {QStringLiteral("Mop"), 3, 0, QStringLiteral(" floors"), QStringLiteral("Mop floors"), true},
        {QStringLiteral("Mop"), 0, 3, QString(), QString(), true},
    };
    for (const Case &c : cases) {
        const SubjectEdit edit = editSubject(c.old, c.start, c.length, c.replacement);
        EXPECT_EQ(edit.text, c.text) << c.old.toStdString() << " + " << c.replacement.toStdString();
        EXPECT_EQ(edit.acceptedAsTyped, c.asTyped) << c.old.toStdString();
        EXPECT_LE(edit.text.size(), subjectLimit);
    }
    EXPECT_EQ(editSubject(QString(), 0, 0, QStringLiteral("   ")).subject, QString()) << "blanks are no subject";
    EXPECT_EQ(editSubject(QString(), 0, 0, QStringLiteral(" \tWipe \t")).subject, QStringLiteral("Wipe"));
    EXPECT_EQ(editSubject(QStringLiteral("ab"), 7, 9, QStringLiteral("c")).text, QStringLiteral("abc"))
        << "a range past the end is clamped";
}

TEST(ToDoAlert, PickerValuesAndTexts)
{
    // The texts are the string table's, under the keys the alert row names.
    AppStringTable strings;
    QCoreApplication::installTranslator(&strings);
    const auto removeStrings = qScopeGuard([&] { QCoreApplication::removeTranslator(&strings); });
    EXPECT_EQ(alertNumbers(AlertUnit::minutes).size(), 60u);
    EXPECT_EQ(alertNumbers(AlertUnit::minutes).front(), 0);
    EXPECT_EQ(alertNumbers(AlertUnit::hours),
        (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23}));
    EXPECT_EQ(alertNumbers(AlertUnit::days).back(), 28);
    EXPECT_EQ(alertNumbers(AlertUnit::weeks).size(), 4u);

    struct Case {
        AlertChoice choice;
        std::uint64_t stored;
        QString text;
    };
    const Case cases[] = {
        {{AlertUnit::minutes, 10}, 10, QStringLiteral("10 minutes before")},
        {{AlertUnit::minutes, 1}, 1, QStringLiteral("1 minute before")},
        {{AlertUnit::minutes, 0}, 0, QStringLiteral("0 minutes before")},
        {{AlertUnit::hours, 1}, 2, QStringLiteral("2 hours before")},
        {{AlertUnit::hours, 0}, 1, QStringLiteral("1 hour before")},
        {{AlertUnit::days, 27}, 28, QStringLiteral("28 days before")},
        {{AlertUnit::weeks, 0}, 1, QStringLiteral("1 week before")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(reminderValueOf(c.choice), c.stored) << c.text.toStdString();
        EXPECT_EQ(alertText(true, c.choice), c.text);
        // Reopened, the picker stands where it was left.
        const AlertChoice back = alertChoiceOf(std::int64_t(c.choice.unit), c.stored);
        EXPECT_EQ(back.unit, c.choice.unit);
        EXPECT_EQ(back.row, c.choice.row) << c.text.toStdString();
    }
    EXPECT_EQ(alertText(false, {}), QStringLiteral("None Listed"));
    // A stored value beyond the picker's rows lands on its last row instead of outside it.
    EXPECT_EQ(alertChoiceOf(1, 400).row, 22);
    EXPECT_EQ(alertChoiceOf(9, 2).unit, AlertUnit::weeks);
    EXPECT_DOUBLE_EQ(alertLeadSeconds(1, 2), 7200);
    EXPECT_DOUBLE_EQ(alertLeadSeconds(7, 2), 0);
}

TEST(ToDoComments, ASignatureFallsBackFromNicknameToOwnerNameToTheContactsNameToNoName)
{
    struct Case {
        std::optional<QString> nickName;
        std::optional<QString> ownerName;
        const char *author;
        std::int64_t ownerId = 501;
    };
    const Case cases[] = {
        {QStringLiteral("Mo"), QStringLiteral("Maria Alvarez"), "Mo"},
        {std::nullopt, QStringLiteral("Maria Alvarez"), "Maria Alvarez"},
        {QStringLiteral("  "), QStringLiteral("Maria Alvarez"), "Maria Alvarez"},
        {std::nullopt, std::nullopt, "Eric Chen"},
        {QString(), QString(), "Eric Chen"},
        // Nobody the cached contacts know.
        {std::nullopt, std::nullopt, "NoName", 502},
        {QStringLiteral(" "), QStringLiteral(""), "NoName", 502},
    };
    std::vector<older::ToDoCommentDTO> comments;
    for (const Case &c : cases) {
        older::ToDoCommentDTO comment;
        comment.ownerId = c.ownerId;
        comment.nickName = c.nickName;
        comment.ownerName = c.ownerName;
        comments.push_back(comment);
    }
    const auto directory = [](std::int64_t id) { return id == 501 ? QStringLiteral("Eric Chen") : QString(); };
    const QList<ToDoCommentRow> rows = toDoCommentRows(comments, rulesStoreZone, directory);
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows.at(i).author.toStdString(), cases[i].author) << "case " << i;
}

} // namespace
} // namespace kv::todos
