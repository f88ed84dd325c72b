#pragma once

#include "models/tasklistlabelattachment.h"
#include "services/httproad.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

#include <memory>
#include <optional>

namespace kv {

/** How asking for an attachment's download address went, with the server's HTTP answer when there was one. */
struct TaskListAttachmentAddressOutcome {
    bool success = false;
    std::optional<RoadResponse> response;
};

/**
 * Asks the server for the download address of a task-list attachment by its storage key (list id 0, the
 * key percent-encoded for a query) and sets the attachment's url from the answer's "value" text. A
 * rejected session is repeated once, as every older call is. Without a key nothing is asked and the
 * answer is none. The log-book data cache does not need this: it takes the address from the list.
 */
[[nodiscard]] QCoro::Task<std::optional<TaskListAttachmentAddressOutcome>> resolveTaskListAttachmentURL(
    std::shared_ptr<older::TaskListAttachmentControlDTO> attachment, KVWebServiceContext context);

} // namespace kv
