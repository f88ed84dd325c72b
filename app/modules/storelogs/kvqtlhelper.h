#pragma once

#include "kvindexpathdatamodel.h"

#include "foundation/instant.h"
#include "models/storelogjournals.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

/** What the store-log screens share besides the model: texts, colours, badges and the edit rules. */
class KVQTLHelper {
public:
    /** The most a tab badge shows; larger counts show it with "+". */
    static constexpr std::int64_t maxBadgeValue = 99;

    /** Who is signed in, for the edit rules. */
    struct User {
        QString fullName;
        std::int64_t userId = 0;
    };

    /** Priority 0 low to 3 urgent: the marks before the name, and their colour; nothing for another value. */
    [[nodiscard]] static QString priorityMarks(std::optional<std::uint64_t> type);
    [[nodiscard]] static QString priorityName(std::optional<std::uint64_t> type);
    [[nodiscard]] static QString priorityColor(std::optional<std::uint64_t> type);
    /** The marks in the priority's colour, then its name: in that colour too for an urgent entry (styled text). */
    [[nodiscard]] static QString priorityText(std::optional<std::uint64_t> type);
    /** "" for 0 (no badge), the count up to 99, else "99+". */
    [[nodiscard]] static QString badgeText(std::int64_t count);
    /** "1 Reply", "3 Replies": the count and the word that goes with it. */
    [[nodiscard]] static QString countText(std::int64_t count, const char *one, const char *many);
    /** The tab titles: "Daily Logs", "Staff Journal". */
    [[nodiscard]] static QString tabTitle(int tab);

    /**
     * The signed-in user wrote it (by full name), nobody else has read it, and it was created today in the
     * server calendar.
     */
    [[nodiscard]] static bool canEditEntry(const older::TarnleyEntryDTO &entry, const User &user, Instant now);
    /** The same rule for a reply, with its owner and time stamp. */
    [[nodiscard]] static bool canEditReply(const older::ReplyEntryDTO &reply, const User &user, Instant now);
    /** A search's days, first and last. */
    struct SearchRange {
        QDate start;
        QDate end;
        bool operator==(const SearchRange &) const = default;
    };
    /** A new first day later than the last moves the last day with it. */
    [[nodiscard]] static SearchRange searchRangeWithStart(SearchRange range, QDate start);
    /** A new last day earlier than the first moves the first day with it. */
    [[nodiscard]] static SearchRange searchRangeWithEnd(SearchRange range, QDate end);

    /** The readers as one line, "Read by" and their names in the order read; empty when nobody has read it. */
    [[nodiscard]] static QString readByFormattedString(const std::vector<older::ReadEntryDTO> &readBy);
    /** A reply counts as read when the signed-in user is among its readers. */
    [[nodiscard]] static bool isReplyRead(const older::ReplyEntryDTO &reply, std::int64_t userId);
};

} // namespace kv
