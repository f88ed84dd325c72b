#pragma once

#include "models/vxqavailability.h"

#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;

/** How one entry of a batch approval ended: the entry the server returned, or why it failed. */
struct NTOBatchApprovalResult {
    QString entryId;
    std::optional<older::VXQAvailabilityEntryDTO> approved;
    std::exception_ptr error;

    [[nodiscard]] bool succeeded() const { return !error; }
};

/**
 * Approves effective-date entries through the data cache, one or a batch. The older approvals inbox
 * and the submit form of a user who approves their own changes share it; it keeps no state.
 */
class VXQApprovalBatch {
public:
    explicit VXQApprovalBatch(QPointer<KVDataCache> cache);

    /** The entry as the server approved it; none when its answer holds none. */
    [[nodiscard]] QCoro::Task<std::optional<older::VXQAvailabilityEntryDTO>> approve(QString entryId) const;
    /**
     * Approves every entry, all of them asked for at once, and tells how each ended, in the list's order: a
     * failure of one neither stops nor hides the others.
     */
    [[nodiscard]] QCoro::Task<std::vector<NTOBatchApprovalResult>> batchApprove(
        std::vector<older::VXQAvailabilityEntryDTO> entries) const;

private:
    QPointer<KVDataCache> m_cache;
};

} // namespace kv
