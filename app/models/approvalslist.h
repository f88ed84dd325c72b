#pragma once

#include "models/requestsets.h"

#include <QByteArrayView>

#include <vector>

namespace kv::older {

/** The manager's time-off approvals list: the request sets awaiting a decision and the store's time-off types. */
struct ApprovalsDTO {
    std::vector<UserRequestSet> requestSets;
    std::vector<KVRequestTypeInfoDTO> timeOffTypeInfo;

    /**
     * Reads "requestSets" and "timeOffTypeInfo" (each absent or null: none) and links the types. Throws
     * MappingError for a body that is no JSON object, or a list that is no list of objects.
     */
    [[nodiscard]] static ApprovalsDTO initWithJSONData(QByteArrayView data);

    /** Gives each paid time-off set the type its "timeoffTypeId" names, and that id as its number type. */
    void linkTimeOffTypes();
};

} // namespace kv::older
