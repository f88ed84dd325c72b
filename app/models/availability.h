#pragma once

#include "foundation/instant.h"
#include "models/jsonvalue.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One day part of one weekday of the weekly availability. */
struct AvailabilityEntryDTO {
    /** Read only; never written back. */
    std::optional<std::int64_t> requestId;
    /** 1 Sunday to 7 Saturday. */
    std::int64_t dayOfWeek = 0;
    std::int64_t shiftId = 0;
    /** Available only before or after `limitedTime`. */
    bool limited = false;
    /** Before rather than after. */
    bool before = false;
    /** "HH:mm"; none when no time is set. */
    std::optional<QString> limitedTime;

    [[nodiscard]] static AvailabilityEntryDTO fromJSON(const JSONObject &dictionary);
    /** The written form: "dayOfWeek", "shiftId", "limited", "before" and "limitedTime" ("00:00" when none). */
    [[nodiscard]] JSONObject JSONDictonary() const;

    bool operator==(const AvailabilityEntryDTO &) const = default;
};

/** How one day part of a weekday reads in a weekly availability: its symbol, its colour and its text. */
struct AvailabilityPartLook {
    QString symbol;
    QString color;
    QString text;
};

/** The first entry of that weekday (1 Sunday to 7 Saturday) and day part, or none. */
[[nodiscard]] const AvailabilityEntryDTO *availabilityEntryFor(
    const std::vector<AvailabilityEntryDTO> &entries, std::int64_t dayOfWeek, std::int64_t shiftId);
/** Not available without an entry, else available, or available only before or after its time. */
[[nodiscard]] AvailabilityPartLook availabilityPartLook(const AvailabilityEntryDTO *entry);
/** A limit's time of day in the device's hours and minutes, never seconds; a time it cannot read as written. */
[[nodiscard]] QString availabilityLimitTimeText(const QString &time);
/** "Available before %1" or "Available after %1" with the limit's time. */
[[nodiscard]] QString availabilityLimitedText(bool before, const QString &time);

/** Which list of the availability. */
enum class AvailabilityList { current = 0, pending = 1 };

/** The employee's weekly availability: the entries in force and the change waiting for approval. */
struct AvailabilityDTO {
    std::vector<AvailabilityEntryDTO> current;
    /** None when no change is pending. */
    std::optional<std::vector<AvailabilityEntryDTO>> pending;
    std::optional<std::int64_t> managerId;
    std::optional<QString> reason;

    /**
     * Reads "availability" (current), "pending" (absent: nothing pending), "pendingManagerId" and
     * "reason". Throws MappingError for a body that is not a JSON object or entries that are not objects.
     */
    [[nodiscard]] static AvailabilityDTO initWithJSONData(QByteArrayView data);
    /** {"managerId": id or null, "reason" (only when set), "availabiltyEntries": the pending entries}. */
    [[nodiscard]] QByteArray JSONData() const;

    [[nodiscard]] std::vector<AvailabilityEntryDTO> availabilityForList(AvailabilityList list, std::int64_t day) const;
    /** The pending list becomes a copy of the current one. */
    void createPendingFromCurrent();
    /** Removes the first pending entry of that weekday and day part. */
    void removePendingAvailabilityForDay(std::int64_t day, std::int64_t shiftId);
    /** Replaces the pending entry of that weekday and day part with one of the given values. */
    void addPendingAvailabilityForDay(
        std::int64_t day, std::int64_t shiftId, bool isLimited, bool isBefore, std::optional<QString> limitedTime);
};

/** A manager who may approve the weekly availability. */
struct AvailabilityApprovalManagerDTO {
    std::int64_t managerId = 0;
    QString firstName;
    QString lastName;

    /** First and last name with a blank between, trimmed. */
    [[nodiscard]] QString displayName() const;
    /** The managers of a JSON array; throws MappingError for anything else. */
    [[nodiscard]] static std::vector<AvailabilityApprovalManagerDTO> createAvailabilityApprovalMangagersWithJSONData(
        QByteArrayView data);
};

/** A pending weekly-availability change, as a manager sees it. */
struct AvailabilityApprovalDTO {
    std::int64_t requestId = 0;
    std::int64_t employeeId = 0;
    /** "yyyy-MM-dd'T'HH:mm" in the device's zone. */
    std::optional<Instant> creationDate;
    std::optional<QString> reason;
    std::vector<AvailabilityEntryDTO> current;
    std::vector<AvailabilityEntryDTO> pending;

    [[nodiscard]] static AvailabilityApprovalDTO fromJSON(const JSONObject &dictionary);
    /** Whether that day part of that weekday differs between the two lists. */
    [[nodiscard]] bool pendingHasChangedForDay(std::int64_t day, std::int64_t shiftId) const;
};

} // namespace kv::older
