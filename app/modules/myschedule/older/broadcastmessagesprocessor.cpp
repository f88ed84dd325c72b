/*
 * Turns the raw system messages of a schedule answer into typed ones and picks those a banner
 * should still show. decode() checks one message and drops it if a needed part is missing;
 * decodeAll() applies it to a list, and prepareForBanner() adds a request for the last-seen mark
 * and removes what is not newer. toListMessage() converts a decoded message to the list's record.
 */
#include "broadcastmessagesprocessor.h"

#include "models/schedule.h"
#include "shell/client/clientservice.h"

#include "dto/calendar/storeformatters.h"
#include "foundation/dateformatter.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Strict decimal: an optional sign and digits only, no blanks, within 64 bits.
std::optional<qint64> broadcastTypeNumber(const QString &text)
{
    const qsizetype digitsFrom = text.startsWith(u'+') || text.startsWith(u'-') ? 1 : 0;
    // Catches both an empty text and a sign with nothing after it.
    if (text.size() == digitsFrom)
        return std::nullopt;
    // isDigit() also accepts digits of other scripts; the upper bound leaves just 0 to 9.
    for (qsizetype i = digitsFrom; i < text.size(); ++i)
        if (!text.at(i).isDigit() || text.at(i).unicode() > u'9')
            return std::nullopt;
    bool ok = false;
    // The loop has checked the characters, so what can still fail here is a number beyond 64 bits.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

std::optional<BroadcastMessagePartial> BroadcastMessagePartial::decode(const older::ScheduleSystemMessage &raw)
{
    // The answer's reader leaves the time at the epoch when the message carries none.
    if (raw.time == Instant() || !raw.title)
        return std::nullopt;
    // A type that does not parse drops the whole message instead of falling back to info. "+1" and
    // "01" both read as 1 and give a warning.
    const auto number = broadcastTypeNumber(raw.type);
    if (!number)
        return std::nullopt;
    BroadcastMessagePartial out;
    out.time = raw.time;
    out.type = *number == 1 ? BroadcastMessageDTO::TypeDTO::warning : BroadcastMessageDTO::TypeDTO::info;
    out.title = *raw.title;
    out.message = raw.message;
    return out;
}

BroadcastMessageDTO BroadcastMessagePartial::toListMessage() const
{
    BroadcastMessageDTO dto;
    // Rounded to a whole number, so messages whose times round alike share an id.
    dto.id = std::llround(time.toUDate());
    dto.title = title;
    dto.message = message;
    dto.type = type;
    dto.createdDateStr = iso8601DateTime().string(time);
    return dto;
}

namespace broadcastmessages {

std::vector<BroadcastMessagePartial> decodeAll(const std::vector<older::ScheduleSystemMessage> *raw)
{
    std::vector<BroadcastMessagePartial> out;
    if (!raw)
        return out;
    for (const older::ScheduleSystemMessage &message : *raw)
        if (auto decoded = BroadcastMessagePartial::decode(message))
            out.push_back(std::move(*decoded));
    return out;
}

QCoro::Task<std::vector<BroadcastMessagePartial>> prepareForBanner(
    std::shared_ptr<ClientServiceProtocol> service, std::optional<std::vector<older::ScheduleSystemMessage>> raw)
{
    // Both arguments are taken by value, so the coroutine's own copies last while it is suspended.
    if (!raw || !service)
        co_return std::vector<BroadcastMessagePartial>();
    std::vector<BroadcastMessagePartial> decoded = decodeAll(&*raw);
    std::optional<Instant> lastSeen;
    try {
        auto load = service->getBroadcastMessagesLastSeen();
        const BroadcastMessagesLastSeenDTO seen = co_await std::move(load);
        lastSeen = seen.lastSeenDate();
    } catch (...) {
        // Any failure of the request ends in an empty list, not in an exception for the awaiting
        // caller.
        co_return std::vector<BroadcastMessagePartial>();
    }
    if (!lastSeen)
        co_return decoded;
    // Strictly later: a message posted exactly at the mark counts as seen.
    std::erase_if(decoded, [seen = *lastSeen](const BroadcastMessagePartial &m) { return !(m.time > seen); });
    co_return decoded;
}

} // namespace broadcastmessages

} // namespace kv
