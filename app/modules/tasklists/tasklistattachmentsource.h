#pragma once

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace kv {

/** Where the task lists' attachments come from, and how a file the app does not show itself is opened. */
class TaskListAttachmentSource {
public:
    virtual ~TaskListAttachmentSource();

    /** The download address the server gives for an attachment key of a list; none when it gives none. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QUrl>> address(std::uint64_t taskListId, QString key) = 0;
    /** The file at a download address (http or https only, without the session's headers); none when it failed. */
    [[nodiscard]] virtual QCoro::Task<std::optional<QByteArray>> fetch(QUrl url) = 0;
    /** Opens a local file in the device's app for its type; false when there is none. */
    virtual bool openWithDesktop(const QUrl &file) = 0;
};

} // namespace kv
