/*
 * Turns the dashboard's counters into the cards to show and the words on them. The counters are
 * read from JSON into one record, which then decides whether there are cards at all; each card
 * appears only if its module is enabled. The texts are worked out per card from the same record:
 * two kinds share the wording for due items, three show a simple count, and the task lists get
 * metrics of their own. The functions keep no state between calls, so the caller holds the record
 * and the time of the last load.
 */
#include "dashboardcards.h"

#include "foundation/localized.h"

#include <QByteArray>
#include <QJsonValue>

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv::dashboard {

namespace {

// Takes a number or a number written as text; a missing key, another type or unreadable text
// counts as 0. So "12" gives 12, 3.7 gives 3 and "-4" gives 0.
std::uint64_t dashboardCounter(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    double number = 0;
    if (value.isDouble())
        number = value.toDouble();
    else if (value.isString())
        number = value.toString().toDouble();
    // Has to precede the conversion, because turning an infinite, NaN or clearly negative double
    // into an unsigned integer is undefined.
    if (!std::isfinite(number) || number <= 0)
        return 0;
    return std::uint64_t(number);
}

QString dashboardCount(const char *key, std::uint64_t count)
{
    // A key whose text counts things may give the form for one under "<key>#one".
    if (count == 1) {
        const QByteArray one = QByteArray(key) + "#one";
        const QString text = localized(one.constData());
        // Getting the key itself back is taken to mean that no such text exists, and the general
        // form is used. For "%lu overdue" and a count of 1, the key tried is "%lu overdue#one".
        if (text != QLatin1String(one))
            return text.arg(count);
    }
    return localized(key).arg(count);
}

} // namespace

DashboardInfo DashboardInfo::fromJson(const QJsonObject &object)
{
    DashboardInfo info;
    info.followUpToday = dashboardCounter(object, u"FollowUpToday"_s);
    info.followUpOverdue = dashboardCounter(object, u"FollowUpOverdue"_s);
    info.todoToday = dashboardCounter(object, u"TodoToday"_s);
    info.todoOverdue = dashboardCounter(object, u"TodoOverdue"_s);
    info.tasklistOverdue = dashboardCounter(object, u"TaskListOverdue"_s);
    info.tasklistComplete = dashboardCounter(object, u"TaskListComplete"_s);
    info.tasklistIncomplete = dashboardCounter(object, u"TaskListIncomplete"_s);
    info.tasklistOptional = dashboardCounter(object, u"TaskListOptional"_s);
    info.calendarEvents = dashboardCounter(object, u"CalendarEvents"_s);
    info.messagesUnread = dashboardCounter(object, u"MessagesUnread"_s);
    info.dailyLogUnread = dashboardCounter(object, u"DailyLogUnread"_s);
    info.dailyLogReplyUnread = dashboardCounter(object, u"DailyLogReplyUnread"_s);
    info.staffJournalUnread = dashboardCounter(object, u"StaffJournalUnread"_s);
    info.staffJournalReplyUnread = dashboardCounter(object, u"StaffJournalReplyUnread"_s);
    return info;
}

AppModule dashboardCardModule(DashboardCardType type)
{
    // Follow-ups have no module of their own and appear with the task lists. Without a default
    // branch, compilers can warn when a new card type is not handled; the return below covers
    // values outside the enumeration.
    switch (type) {
    case DashboardCardType::taskLists:
    case DashboardCardType::followUps:
        return AppModule::taskList;
    case DashboardCardType::toDos:
        return AppModule::toDo;
    case DashboardCardType::logs:
        return AppModule::storeLogs;
    case DashboardCardType::messages:
        return AppModule::messaging;
    case DashboardCardType::events:
        return AppModule::eventsCalendar;
    }
    return AppModule::notDefined;
}

std::vector<DashboardCardType> dashboardCards(
    const std::optional<DashboardInfo> &info, const std::function<bool(AppModule)> &isEnabled)
{
    std::vector<DashboardCardType> cards;
    if (!info)
        return cards;
    // The order written here is the order of the cards. If only the task list module is enabled,
    // the result is taskLists, then followUps; an empty isEnabled gives no cards.
    for (const DashboardCardType type :
        {DashboardCardType::taskLists, DashboardCardType::toDos, DashboardCardType::followUps, DashboardCardType::logs,
            DashboardCardType::messages, DashboardCardType::events})
        if (isEnabled && isEnabled(dashboardCardModule(type)))
            cards.push_back(type);
    return cards;
}

namespace {

DashboardCardTexts dashboardDueCard(const char *title, const char *none, std::uint64_t today, std::uint64_t overdue)
{
    DashboardCardTexts card;
    card.title = localized(title);
    card.badgeRed = overdue > 0;
    // With nothing due the badge stays unset. The red flag above is then false too, since a sum of
    // 0 means that overdue is 0.
    if (today + overdue == 0) {
        card.detail = localized(none);
        return card;
    }
    // The badge adds both counts while the sentence keeps them apart: 3 for today and 2 overdue
    // give the badge "5", then the overdue part with its mark, a comma and the part for today.
    card.badge = QString::number(today + overdue);
    card.attention = true;
    // The key writes its own count, so the sentence only adds its mark.
    if (overdue > 0)
        card.detail = dashboardCount("%lu overdue", overdue) + QChar(u'!');
    if (today > 0) {
        if (!card.detail.isEmpty())
            card.detail += u", "_s;
        card.detail += dashboardCount("%lu to Complete", today);
    }
    return card;
}

// A zero count leaves the badge empty and uses the text for none. Neither the red badge nor the
// attention flag is set here, however large the count.
DashboardCardTexts dashboardCountCard(const char *title, const char *some, const char *none, std::uint64_t count)
{
    DashboardCardTexts card;
    card.title = localized(title);
    card.badge = count > 0 ? QString::number(count) : QString();
    card.detail = count > 0 ? dashboardCount(some, count) : localized(none);
    return card;
}

} // namespace

DashboardCardTexts dashboardCardTexts(DashboardCardType type, const DashboardInfo &info)
{
    switch (type) {
    case DashboardCardType::toDos:
        return dashboardDueCard("ToDos", "No ToDos Due Today", info.todoToday, info.todoOverdue);
    case DashboardCardType::followUps:
        return dashboardDueCard(
            "Task List Follow Ups", "No Follow Ups due today", info.followUpToday, info.followUpOverdue);
    case DashboardCardType::logs:
        // Staff-journal replies are not counted.
        return dashboardCountCard("Daily Log & Staff Journal", "%lu unread entries", "No unread entries",
            info.dailyLogUnread + info.staffJournalUnread + info.dailyLogReplyUnread);
    case DashboardCardType::messages:
        return dashboardCountCard("Messages", "%lu unread messages", "No unread messages", info.messagesUnread);
    case DashboardCardType::events:
        return dashboardCountCard(
            "Events Calendar", "%lu events this week", "No events this week", info.calendarEvents);
    // Leaves the switch because this card alone has metrics; they are built below.
    case DashboardCardType::taskLists:
        break;
    }
    DashboardCardTexts card;
    card.title = localized("Daily Task Lists Due Today");
    card.badgeRed = info.tasklistOverdue > 0;
    // Overdue lists are not added to the total; they have a counter of their own and only colour
    // the badge and add a third metric.
    const std::uint64_t lists = info.tasklistComplete + info.tasklistIncomplete;
    // Ends with just the title and badge colour, and keeps the fraction below from dividing by
    // zero.
    if (lists == 0)
        return card;
    card.showsMetrics = true;
    // With 3 lists complete and 1 incomplete this is 3 / 4 = 0.75.
    card.completedFraction = double(float(info.tasklistComplete) / float(lists));
    // Counts and descriptions are matched by position: incomplete, complete, then overdue if there
    // is one. A change to one list needs the same change in the other.
    card.metricCounts = {QString::number(info.tasklistIncomplete), QString::number(info.tasklistComplete)};
    card.metricDescriptions = {dashboardCount("%lu uncompletedLists", info.tasklistIncomplete),
        dashboardCount("%lu completedLists", info.tasklistComplete)};
    if (info.tasklistOverdue > 0) {
        card.metricCounts.append(QString::number(info.tasklistOverdue));
        const QString whole = dashboardCount("%lu ListsWithOverdueTasks", info.tasklistOverdue);
        const QString part = dashboardCount("%lu overdue", info.tasklistOverdue);
        card.metricDescriptions.append(whole);
        // Looks for the short overdue phrase inside the full sentence so that it can be set apart.
        // If a translation words the two differently, the phrase is not found and the description
        // stays without a marked part.
        if (const qsizetype at = whole.indexOf(part); at >= 0) {
            card.metricAttention = part;
            // The three pieces joined give the whole sentence again. If it read "Lists: 2 overdue
            // now" and the phrase were "2 overdue", at would be 7 and the pieces "Lists: ", "2
            // overdue" and " now".
            card.metricAttentionParts = {whole.left(at), part, whole.mid(at + part.size())};
        }
    }
    return card;
}

bool dashboardIsStale(const std::optional<Instant> &lastLoad, Instant now)
{
    constexpr double dashboardRefreshSeconds = 1;
    // No load yet counts as stale. The limit itself does not: exactly 1 second is still fresh, 1.2
    // seconds is stale. A clock set back gives a negative difference, which counts as fresh.
    return !lastLoad || now.secondsSince1970 - lastLoad->secondsSince1970 > dashboardRefreshSeconds;
}

} // namespace kv::dashboard
