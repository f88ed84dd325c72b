#pragma once

#include "dto/coding/json.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class DefaultsStore;
struct JobDTO;
struct ScheduleDTO;

namespace older {
class Shift;
} // namespace older

/** The saved filter of the day detail's available shifts. A plain value, stored as strict JSON. */
struct AvailableShiftsFilterModel {
    bool isPreApproved = false;
    bool requiresApproval = false;
    /** Earliest start, a whole hour of the store's day. */
    int startFromOffset = 0;
    /** Latest end, whole hours back from the next midnight (0: the day's end). */
    int endByOffset = 0;
    std::vector<std::int64_t> jobIds;
    std::vector<std::int64_t> scheduleIds;
    std::vector<QString> locationNames;

    [[nodiscard]] bool isEmpty() const;
    bool operator==(const AvailableShiftsFilterModel &) const = default;

    static const json::Fields<AvailableShiftsFilterModel> &jsonFields();
};

/** Where the saved filter lives. */
class AvailableShiftsFilterDataSourceProtocol {
public:
    virtual ~AvailableShiftsFilterDataSourceProtocol();
    /** The saved filter; none when nothing is stored or the stored bytes do not read. */
    [[nodiscard]] virtual std::optional<AvailableShiftsFilterModel> getFilterModel() const = 0;
    /** Replaces the saved filter; a model that does not encode leaves the previous one. */
    virtual void save(const AvailableShiftsFilterModel &filterModel) = 0;
    virtual void purgeAll() = 0;
};

/** The saved filter as JSON under the defaults' key of it ("AvailableShiftsFilter") in the app's own defaults. */
class AvailableShiftsFilterDataSource final : public AvailableShiftsFilterDataSourceProtocol {
public:
    /** On the given store, which outlives this object. */
    explicit AvailableShiftsFilterDataSource(DefaultsStore &store);

    [[nodiscard]] std::optional<AvailableShiftsFilterModel> getFilterModel() const override;
    void save(const AvailableShiftsFilterModel &filterModel) override;
    void purgeAll() override;

private:
    DefaultsStore *m_store;
};

/**
 * Applies a filter to available shifts: type, the time window on the store's wall clock, then jobs and
 * schedules by their names in the store's configuration, then locations; the order of the input stays.
 */
class AvailableShiftsFilter {
public:
    /** `storeZoneName` is the session's name of the store's zone; one that names no zone reads as the device's. */
    AvailableShiftsFilter(const QString &storeZoneName, std::vector<std::shared_ptr<const JobDTO>> jobs,
        std::vector<std::shared_ptr<const ScheduleDTO>> schedules);

    [[nodiscard]] std::vector<std::shared_ptr<older::Shift>> filter(
        const std::vector<std::shared_ptr<older::Shift>> &availableShifts,
        const AvailableShiftsFilterModel &model) const;

private:
    QString m_zoneName;
    std::vector<std::shared_ptr<const JobDTO>> m_jobs;
    std::vector<std::shared_ptr<const ScheduleDTO>> m_schedules;
};

} // namespace kv
