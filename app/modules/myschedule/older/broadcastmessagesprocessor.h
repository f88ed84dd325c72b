#pragma once

#include "dto/broadcast/broadcastmessagedto.h"
#include "foundation/instant.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class ClientServiceProtocol;

namespace older {
struct ScheduleSystemMessage;
} // namespace older

/** A broadcast message as the older schedule answer carries it: when it was posted, its kind and texts. */
struct BroadcastMessagePartial {
    Instant time;
    BroadcastMessageDTO::TypeDTO type = BroadcastMessageDTO::TypeDTO::info;
    QString title;
    QString message;

    bool operator==(const BroadcastMessagePartial &) const = default;

    /**
     * Reads one message of the schedule answer; none without a posting time or a title, or when its type is
     * no whole number (optional sign and digits only, within 64 bits). 1 is a warning, every other number an
     * info.
     */
    [[nodiscard]] static std::optional<BroadcastMessagePartial> decode(const older::ScheduleSystemMessage &raw);
    /** The record the shared message list shows; the posting time stands for its id and creation text. */
    [[nodiscard]] BroadcastMessageDTO toListMessage() const;
};

/** The messages of the older schedule that the banner and the list show. */
namespace broadcastmessages {

/** Every message that decodes, in the answer's order; none when there is no answer. */
[[nodiscard]] std::vector<BroadcastMessagePartial> decodeAll(const std::vector<older::ScheduleSystemMessage> *raw);

/**
 * The decoded messages posted after the server's last-seen mark, in their order. No answer asks nothing;
 * a failed last-seen request gives none, a mark that does not read keeps them all.
 */
[[nodiscard]] QCoro::Task<std::vector<BroadcastMessagePartial>> prepareForBanner(
    std::shared_ptr<ClientServiceProtocol> service, std::optional<std::vector<older::ScheduleSystemMessage>> raw);

} // namespace broadcastmessages

} // namespace kv
