#pragma once

#include "dto/schedule/addressdto.h"
#include "dto/schedule/jobdto.h"
#include "dto/schedule/scheduledto.h"
#include "dto/schedule/shiftdto.h"
#include "foundation/instant.h"
#include "uicomponents/lists/listviewitem.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class BreakRuleEmployeeMapping;
class BreakRuleSet;
class ShiftBreakDTO;

/** The badge of a shift in a release, pick-up or swap: an image asset and its sentence. */
struct ShiftStatusInfo {
    QString imageName;
    QString statusText;
    bool operator==(const ShiftStatusInfo &) const = default;
};

/**
 * The texts, badges and list rows of the day-details cards, made from one shift and the schedule
 * structure that comes with it. Keeps nothing between calls and never touches the network.
 */
class MyScheduleInfoBuilder {
public:
    /** A closed stretch of time: both ends belong to it, so a shared instant is a zero-length overlap. */
    using Interval = std::pair<Instant, Instant>;

    explicit MyScheduleInfoBuilder(std::shared_ptr<AuthorizationProtocol> auth);

    [[nodiscard]] static QString laborPositionsInfo(const ShiftDTO &shift);
    /** "Schedule | Job | Location" of the classic design, with "No Name" for what is missing. */
    [[nodiscard]] static QString jobInfo(const ShiftDTO &shift, const JobDTO *job, const QString &scheduleName);
    [[nodiscard]] static QString jobInfo(
        const ShiftDTO &shift, const std::vector<JobDTOPtr> &jobs, const std::vector<ScheduleDTOPtr> &schedules);
    /** "Schedule • Job • Location" of the new design; the location only when it has a name. */
    [[nodiscard]] static QString jobInfoNewDesign(
        const ShiftDTO &shift, const std::vector<JobDTOPtr> &jobs, const std::vector<ScheduleDTOPtr> &schedules);
    /** The classic job line with the estimated earning when the store shows costs. */
    [[nodiscard]] QString jobCostInfo(const ShiftDTO &shift, const JobDTO *job, const QString &scheduleName) const;
    [[nodiscard]] static std::optional<QString> locationName(const ShiftDTO &shift, const JobDTO *job);

    [[nodiscard]] static std::optional<ShiftStatusInfo> swappingShiftStatusInfo(const ShiftDTO &shift);
    /** A coworker's shift: no badge when it is the target of a swap. */
    [[nodiscard]] static std::optional<ShiftStatusInfo> workingShiftStatusInfo(const ShiftDTO *shift);

    /**
     * Where the shift a pending swap would give the user overlaps one of the user's stored shifts;
     * only a swap the user is asked to accept has such a shift. The first stored shift in list
     * order wins; shifts that only touch do not overlap.
     */
    [[nodiscard]] static std::optional<Interval> overlapInterval(const ShiftDTO &shift,
        const std::vector<ShiftDTOPtr> &storedShifts, const std::vector<ShiftDTOPtr> &tradeShifts,
        const QString &timeZone);

    [[nodiscard]] std::vector<ListViewItem> primaryListItems(
        const ShiftDTO &shift, const QString &scheduleName, const std::optional<QString> &pickupFrom) const;
    [[nodiscard]] std::vector<ListViewItem> primaryListItems(
        const ShiftDTO &shift, const QString &scheduleName, std::int64_t offeredTo) const;
    /** The shift-notes row (meal and break rows come with the meal-and-break plan). */
    [[nodiscard]] static std::vector<ListViewItem> secondaryListItems(const ShiftDTO &shift);
    /** The meals row, the breaks row (each when the plan has such items), then the shift-notes row. */
    [[nodiscard]] static std::vector<ListViewItem> secondaryListItems(
        const ShiftDTO &shift, bool isMbpShown, const QString &timeZone);

    /**
     * The shift's meal-and-break plan, one item per line, stored on the shift as its `mbpCount`: the
     * planned breaks when the rules place them, else what the owner's rule (or the default rule)
     * computes for the shift's length. A house shift, or a store without rules, keeps its plan and
     * gives an empty text.
     */
    [[nodiscard]] static QString applyMBP(ShiftDTO &shift, const BreakRuleSet *ruleSet,
        const std::optional<std::vector<std::shared_ptr<const BreakRuleEmployeeMapping>>> &empMapping,
        const std::optional<std::vector<std::shared_ptr<const ShiftBreakDTO>>> &shiftBreaks, Interval shiftDuration,
        const QString &timeZoneName);
    [[nodiscard]] static std::optional<ListViewItem> storeListItem(
        const QString &clientName, const std::optional<AddressDTO> &clientAddress);
    [[nodiscard]] static std::optional<ListViewItem> scheduleListItem(const QString &scheduleName);
    /** "Only you", "1 other", "N others". */
    [[nodiscard]] static QString offeredToDescription(std::int64_t offeredTo);
    /** The store's comma-separated address: street, second street line, city, state, zip code. */
    [[nodiscard]] static AddressDTO convertAddress(const QString &text);
    [[nodiscard]] static bool isAddressFull(const AddressDTO &address);
    [[nodiscard]] static QString formatAddress(const AddressDTO &address);

    /** "My Estimated Earnings: <amount> + tips" in the store's currency; none without a cost to show. */
    [[nodiscard]] std::optional<QString> estimatedEarningsDescription(const ShiftDTO &shift) const;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
};

} // namespace kv
