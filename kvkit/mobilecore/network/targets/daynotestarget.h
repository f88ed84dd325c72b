#pragma once

#include "mobilecore/network/requestdescription.h"

#include <QString>

#include <cstdint>

namespace kv {

/** The store's day notes. */
class DayNotesTarget {
public:
    static constexpr const char *typeName = "DayNotesTarget";

    enum class Case { dayNotes };

    /** The notes of the store `clientId` from `startDate` to `endDate` (store date texts "yyyy-MM-dd"). */
    [[nodiscard]] static DayNotesTarget dayNotes(std::int64_t clientId, QString startDate, QString endDate);

    [[nodiscard]] Case kind() const { return Case::dayNotes; }
    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;

private:
    DayNotesTarget() = default;

    std::int64_t m_clientId = 0;
    QString m_startDate;
    QString m_endDate;
};

} // namespace kv
