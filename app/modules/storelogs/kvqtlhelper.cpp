/*
 * Stateless rules that turn priorities, counts, readers and search days into what the screens
 * show, and that decide who may still edit an entry or reply. The two edit checks differ only in
 * the fields they pass to one shared rule. priorityText builds on the mark, name and colour
 * methods, so the four priority keys have to stay in step across them.
 */
#include "kvqtlhelper.h"

#include "foundation/calendar.h"
#include "foundation/kvdatetimeformatter.h"
#include "foundation/localized.h"

#include <QStringList>

#include <algorithm>

namespace kv {

namespace {

// An entry nobody has read passes the reader test, since all_of is true for an empty list. A
// reader without a user id counts as somebody else and ends the right to edit.
bool qtlHelperEditable(const std::optional<QString> &author, const std::vector<older::ReadEntryDTO> &readBy,
    const std::optional<Instant> &created, const KVQTLHelper::User &user, Instant now)
{
    if (!author || *author != user.fullName || !created)
        return false;
    const bool onlyMine = std::all_of(readBy.begin(), readBy.end(),
        [&](const older::ReadEntryDTO &reader) { return reader.userID && *reader.userID == user.userId; });
    return onlyMine && KVDateTimeFormatter::serverCalendar().isSameDay(*created, now);
}

} // namespace

QString KVQTLHelper::priorityMarks(std::optional<std::uint64_t> type)
{
    // The upper bound is tested before the cast to int below, so a huge key cannot turn into a
    // wrong repeat count.
    if (!type || *type > 3)
        return {};
    // Key 0 gives one mark and key 3 gives four, with a space to part them from the name.
    return QString(int(*type) + 1, QLatin1Char('!')) + QLatin1Char(' ');
}

QString KVQTLHelper::priorityName(std::optional<std::uint64_t> type)
{
    if (!type)
        return {};
    switch (*type) {
    case 0:
        return localized("Low");
    case 1:
        return localized("Medium");
    case 2:
        return localized("High");
    case 3:
        return localized("Urgent");
    default:
        return {};
    }
}

QString KVQTLHelper::priorityColor(std::optional<std::uint64_t> type)
{
    if (!type)
        return {};
    switch (*type) {
    case 0:
        return QStringLiteral("#999999");
    case 1:
        return QStringLiteral("#0099CC");
    case 2:
        return QStringLiteral("#FF9933");
    case 3:
        return QStringLiteral("#CC0000");
    default:
        return {};
    }
}

QString KVQTLHelper::priorityText(std::optional<std::uint64_t> type)
{
    // The result is markup, so the translated name is escaped. An unknown priority has no name and
    // ends here, before any empty font tag is built.
    const QString name = priorityName(type).toHtmlEscaped();
    if (name.isEmpty())
        return {};
    const QString colour = priorityColor(type);
    const QString marks = QStringLiteral("<font color=\"%1\">%2</font>").arg(colour, priorityMarks(type));
    return marks + (type == 3 ? QStringLiteral("<font color=\"%1\">%2</font>").arg(colour, name) : name);
}

QString KVQTLHelper::countText(std::int64_t count, const char *one, const char *many)
{
    return QString::number(count) + u' ' + localized(count == 1 ? one : many);
}

QString KVQTLHelper::badgeText(std::int64_t count)
{
    if (count <= 0)
        return {};
    // 99 is shown as it is, and 100 becomes "99+".
    if (count > maxBadgeValue)
        return QStringLiteral("%1+").arg(maxBadgeValue);
    return QString::number(count);
}

QString KVQTLHelper::tabTitle(int tab)
{
    return tab == 1 ? localized("Staff Journal") : localized("Daily Logs");
}

bool KVQTLHelper::canEditEntry(const older::TarnleyEntryDTO &entry, const User &user, Instant now)
{
    return qtlHelperEditable(entry.author, entry.readBy, entry.createDate, user, now);
}

bool KVQTLHelper::canEditReply(const older::ReplyEntryDTO &reply, const User &user, Instant now)
{
    return qtlHelperEditable(reply.owner, reply.readBy, reply.timestamp, user, now);
}

KVQTLHelper::SearchRange KVQTLHelper::searchRangeWithStart(SearchRange range, QDate start)
{
    if (!start.isValid())
        return range;
    range.start = start;
    // With 5 to 10 March held, a start of 12 March gives 12 to 12 March. A range without a valid
    // end becomes a single day in the same way.
    if (!range.end.isValid() || range.end < start)
        range.end = start;
    return range;
}

KVQTLHelper::SearchRange KVQTLHelper::searchRangeWithEnd(SearchRange range, QDate end)
{
    if (!end.isValid())
        return range;
    range.end = end;
    // With 5 to 10 March held, an end of 3 March gives 3 to 3 March.
    if (!range.start.isValid() || range.start > end)
        range.start = end;
    return range;
}

QString KVQTLHelper::readByFormattedString(const std::vector<older::ReadEntryDTO> &readBy)
{
    QStringList names;
    for (const older::ReadEntryDTO &reader : readBy)
        if (reader.name && !reader.name->trimmed().isEmpty())
            names << reader.name->trimmed();
    // Readers whose names are missing or blank were skipped above, so this can be empty even when
    // the list of readers is not.
    if (names.isEmpty())
        return {};
    return localized("Read by") + QLatin1Char(' ') + names.join(QStringLiteral(", "));
}

bool KVQTLHelper::isReplyRead(const older::ReplyEntryDTO &reply, std::int64_t userId)
{
    // A reader without a user id matches nobody.
    return std::any_of(reply.readBy.begin(), reply.readBy.end(),
        [&](const older::ReadEntryDTO &reader) { return reader.userID && *reader.userID == userId; });
}

} // namespace kv
