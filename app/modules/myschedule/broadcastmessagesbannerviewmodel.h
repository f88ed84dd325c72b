#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace kv {

/**
 * The three texts of the unread broadcast banner, over a list of messages that is never empty: how many
 * there are, and the first one's title and text. Both schedules build it, over the older answer's messages
 * or the server's records.
 */
struct BroadcastMessagesBannerViewModel {
    QString header;
    QString title;
    QString body;

    bool operator==(const BroadcastMessagesBannerViewModel &) const = default;

    /** "New Broadcast Notification", or from two on "New Broadcast Notifications (n)"; never looked up. */
    [[nodiscard]] static QString headerFor(std::size_t count)
    {
        if (count < 2)
            return QStringLiteral("New Broadcast Notification");
        return QStringLiteral("New Broadcast Notifications (") + QString::number(count) + u')';
    }

    /** None for an empty list: no banner shows then. */
    template <class Message>
    [[nodiscard]] static std::optional<BroadcastMessagesBannerViewModel> make(const std::vector<Message> &messages)
    {
        if (messages.empty())
            return std::nullopt;
        return BroadcastMessagesBannerViewModel{
            headerFor(messages.size()), messages.front().title, messages.front().message};
    }
};

} // namespace kv
