#pragma once

#include "dto/availability/availabilityrangeentrydto.h"
#include "dto/availability/schedulethresholddto.h"
#include "dto/coding/json.h"
#include "foundation/instant.h"
#include "foundation/simpledate.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One effective-date availability entry: the weekly ranges that apply from a store day on. */
struct VXQAvailabilityEntryDTO {
    /** The server's id; a number or a text, kept as text. */
    QString entryId;
    /** The first store day the entry applies ("yyyy-MM-dd"): a day, never shifted by a zone. */
    std::optional<SimpleDate> effectiveDate;
    std::optional<std::int64_t> employeeId;
    std::optional<std::int64_t> managerId;
    std::optional<std::int64_t> clientId;
    std::optional<QString> reason;
    std::optional<QString> approvalNote;
    /** Shared by the entries submitted together. */
    QString groupToken;
    std::optional<Instant> approvalDate;
    /** The entry in force now. */
    bool isCurrent = false;
    /** pendingStatus, approvedStatus or leftOutStatus; any other value reads as pending. */
    std::uint64_t approvalStatus = pendingStatus;

    static constexpr std::uint64_t pendingStatus = 0;
    static constexpr std::uint64_t approvedStatus = 1;
    /** Left out of the timeline. */
    static constexpr std::uint64_t leftOutStatus = 2;
    std::optional<ScheduleThresholdDTO> threshold;
    std::optional<Instant> submitDate;
    std::vector<AvailabilityRangeEntryDTO> ranges;
    /** A placeholder standing for "no availability in force yet"; never from JSON. */
    bool isFake = false;

    /** A placeholder entry with those ranges. */
    [[nodiscard]] static VXQAvailabilityEntryDTO initFakeWithRanges(std::vector<AvailabilityRangeEntryDTO> ranges);
    /** By effective day, earliest first (an entry without one first): -1, 0 or 1. */
    [[nodiscard]] int compare(const VXQAvailabilityEntryDTO &other) const;
    /** By submission, earliest first (an entry without one first): -1, 0 or 1. */
    [[nodiscard]] int compareSubmitted(const VXQAvailabilityEntryDTO &other) const;

    static const json::Fields<VXQAvailabilityEntryDTO> &jsonFields();
};

/** A manager who may approve a change of the effective-date availability. */
struct KVVXQApprovalManagerDTO {
    std::optional<std::int64_t> managerId;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    bool visible = false;

    /** First and last name joined by a blank; the string table's "No Name" when both are empty. */
    [[nodiscard]] QString fullName() const;

    static const json::Fields<KVVXQApprovalManagerDTO> &jsonFields();
};

/**
 * The employee's effective-date availability as the screens show it: one entry per submission
 * group (the earliest submitted), from the entry in force today onwards, by effective day; a
 * placeholder first when no entry is in force.
 */
struct VXQAvailabilityDTO {
    /** None when the server's entries did not fit. */
    std::optional<std::vector<VXQAvailabilityEntryDTO>> entries;
    std::vector<KVVXQApprovalManagerDTO> managers;

    /** Reads the answer; throws MappingError for a body that is no object or managers that do not fit. */
    [[nodiscard]] static VXQAvailabilityDTO initWithJSONData(QByteArrayView data);
    /** The timeline of the server's entries (see the class). */
    [[nodiscard]] static std::vector<VXQAvailabilityEntryDTO> timeline(std::vector<VXQAvailabilityEntryDTO> entries);
    /** Keeps the entry in force (the last current one) and what follows it, or puts a placeholder first. */
    [[nodiscard]] static std::vector<VXQAvailabilityEntryDTO> checkCurrentAvailabilityForEntries(
        std::vector<VXQAvailabilityEntryDTO> sortedEntries);
};

} // namespace kv::older
