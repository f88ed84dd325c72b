#pragma once

#include "availabilityrules.h"

#include "datacache/kvdatacachetypes.h"
#include "models/jsonvalue.h"
#include "models/vxqavailability.h"

#include <QCoro/QCoroFwd>
#include <QDateTime>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class KVDataCache;

/**
 * One effective-date entry as the screens hold it: the server's record with its ranges in the display
 * form (the unavailable times), and the thresholds as typed (hours may hold quarter hours). `key` tells
 * entries apart for as long as the model lives; an entry added while editing has a key of its own.
 */
struct AvailabilityEntry {
    older::VXQAvailabilityEntryDTO dto;
    std::optional<availability::ThresholdValues> threshold;
    std::uint64_t key = 0;

    [[nodiscard]] bool isPending() const { return dto.approvalStatus == older::VXQAvailabilityEntryDTO::pendingStatus; }
    [[nodiscard]] bool isSaved() const { return !dto.entryId.isEmpty(); }
    [[nodiscard]] QDate effectiveDay() const;
};

/**
 * The employee's effective-date availability: the saved list (the server's entries by effective date,
 * from the entry in force, or a placeholder), the working list of edit mode, the approving managers and
 * the store's cut-off date; which entry may be deleted, the thresholds a new entry starts with, and the
 * batch, delete and cancel writes. Lives on the main thread, one per screen.
 */
class VXQAvailabilityModel {
public:
    /** When the user's profile was made: the date of the placeholder entry; none leaves it undated. */
    using ProfileCreated = std::function<std::optional<Instant>()>;

    VXQAvailabilityModel(
        QPointer<KVDataCache> cache, std::shared_ptr<AuthorizationProtocol> auth, ProfileCreated profileCreated = {});
    ~VXQAvailabilityModel();
    VXQAvailabilityModel(const VXQAvailabilityModel &) = delete;
    VXQAvailabilityModel &operator=(const VXQAvailabilityModel &) = delete;

    /**
     * Loads the entries and managers (and, with client permission 97, the cut-off date), then rebuilds
     * the lists from what the data cache holds, also after a failure, which it then throws.
     */
    [[nodiscard]] static QCoro::Task<void> load(
        std::weak_ptr<VXQAvailabilityModel> model, KVDataCacheRefreshPolicy policy);
    /** Rebuilds the lists from the data cache. */
    void processData();
    /** Rebuilds the lists from these entries (server form) and managers. */
    void processEntries(const std::vector<older::VXQAvailabilityEntryDTO> &entries,
        std::vector<older::KVVXQApprovalManagerDTO> managers);

    [[nodiscard]] bool isEditMode() const { return m_editMode; }
    /** Leaving edit mode drops what was added while editing. */
    void setEditMode(bool editMode);
    /** The working list while editing, else the saved list. */
    [[nodiscard]] const std::vector<AvailabilityEntry> &availabilityList() const;
    [[nodiscard]] const std::vector<AvailabilityEntry> &savedList() const { return m_saved; }
    [[nodiscard]] std::vector<AvailabilityEntry> &workingList() { return m_working; }
    [[nodiscard]] std::vector<QDate> effectiveDates() const;
    /** The saved and the working list differ in length. */
    [[nodiscard]] bool shouldAllowSave() const { return m_saved.size() != m_working.size(); }
    [[nodiscard]] bool shouldShowDeleteButton(const AvailabilityEntry &entry) const;
    /** The threshold of the latest approved entry effective on or before `day`, else an empty one. */
    [[nodiscard]] availability::ThresholdValues defaultThreshold(QDate day) const;
    [[nodiscard]] const std::optional<QDateTime> &cutOffDate() const { return m_cutOff; }
    void setCutOffDate(std::optional<QDateTime> cutOff) { m_cutOff = std::move(cutOff); }
    [[nodiscard]] const std::vector<older::KVVXQApprovalManagerDTO> &managers() const { return m_managers; }
    [[nodiscard]] std::optional<QDateTime> dataLoadDate() const;
    /** No load yet, or the last one more than 300 seconds before `now`. */
    [[nodiscard]] bool isDataStale(const QDateTime &now) const;

    /**
     * A new entry on `day` for the working list, sorted into place; its index in the list. With
     * `startsUnavailable` every weekday is unavailable, else available; with `withThreshold` it starts
     * from defaultThreshold().
     */
    int addEntry(QDate day, bool startsUnavailable, bool withThreshold);
    /** The working list's entry with that key; null when none. */
    [[nodiscard]] AvailabilityEntry *workingEntry(std::uint64_t key);

    /**
     * The batch body of entries as the screens hold them: ranges turned back into the server's form,
     * thresholds as typed, without "id", "availabilityCalendarId", "approvalStatus" or null values.
     */
    [[nodiscard]] static older::JSONArray batchBody(const std::vector<AvailabilityEntry> &entries);
    /** Sends the batch; the entries the server made. */
    [[nodiscard]] QCoro::Task<std::vector<older::VXQAvailabilityEntryDTO>> createAvailability(
        std::vector<AvailabilityEntry> entries) const;
    /** In edit mode removes the entry from the working list; otherwise deletes its group on the server. */
    [[nodiscard]] QCoro::Task<void> deleteAvailability(AvailabilityEntry entry);
    /** Withdraws a pending entry on the server. */
    [[nodiscard]] QCoro::Task<void> cancelAvailability(AvailabilityEntry entry) const;

private:
    AvailabilityEntry displayed(older::VXQAvailabilityEntryDTO dto);

    QPointer<KVDataCache> m_cache;
    std::shared_ptr<AuthorizationProtocol> m_auth;
    ProfileCreated m_profileCreated;
    std::vector<AvailabilityEntry> m_saved;
    std::vector<AvailabilityEntry> m_working;
    std::vector<older::KVVXQApprovalManagerDTO> m_managers;
    std::optional<QDateTime> m_cutOff;
    std::uint64_t m_nextKey = 1;
    bool m_editMode = false;
};

} // namespace kv
