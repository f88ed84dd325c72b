#pragma once

#include "models/tasklistcontrol.h"

#include <QByteArray>
#include <QCoro/QCoroFwd>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv::older {

/** A caption in a cell of the task-list grid: "text" and "wrap". It holds no value and is written back as received. */
class TaskListLabelControlDTO : public TaskListControlDTO {
public:
    TaskListLabelControlDTO();

    /** One label per {"label": {...}} element, in order, other elements skipped; none for an empty list. */
    [[nodiscard]] static std::optional<std::vector<std::shared_ptr<TaskListLabelControlDTO>>>
    buildTaskListLabelControlsFromArray(const JSONArray &array);

    void initWithDictionary(const JSONObject &dictionary) override;
    [[nodiscard]] bool isEmpty() const override { return !text; }

    std::optional<QString> text;
    bool shouldWrapText = false;
};

/**
 * A document that comes with the task list, cached on the device for the preview. The server names
 * it by a storage key; the local copy is named after the key's last part and the file name's
 * extension, and a key that cannot name a file inside the folder gets no local copy.
 */
class TaskListAttachmentControlDTO : public TaskListControlDTO {
public:
    /** Fetches an address: its content, or none when the download failed. */
    using Fetch = std::function<QCoro::Task<std::optional<QByteArray>>(QUrl url)>;

    TaskListAttachmentControlDTO();

    /** The folder "TaskList" in the system's temporary folder, created when missing. */
    [[nodiscard]] static QString temporaryDirectoryForTaskList();

    void initWithDictionary(const JSONObject &dictionary) override;
    /** Empty unless the key, the media type and the file name are all there. */
    [[nodiscard]] bool isEmpty() const override;
    [[nodiscard]] QString offlineOperationIdSuffix() const override { return key.value_or(QString()); }

    /**
     * The local file's name: the last part of the key, a dot and the extension of the file name. None
     * for a key that is empty or whose last part is ".", ".." or holds a separator.
     */
    [[nodiscard]] std::optional<QString> localFileName() const;
    /** The local file in `folder`; none when the name is refused or would not lie directly inside the folder. */
    [[nodiscard]] std::optional<QString> localFilePath(const QString &folder) const;
    /**
     * Downloads `url` into the local file when that file is not there yet, writing it whole or not at
     * all on a worker thread. Reports nothing: a failed download writes no file and the next call tries
     * again. Started on the main thread, it ends there; the caller may drop the task, which holds what
     * it needs (the control itself may go meanwhile).
     */
    QCoro::Task<void> cacheAttachment(Fetch fetch, QString folder = temporaryDirectoryForTaskList()) const;

    /** The preview shows the local file under the file name. */
    [[nodiscard]] std::optional<QString> previewItemURL(const QString &folder = temporaryDirectoryForTaskList()) const
    {
        return localFilePath(folder);
    }
    [[nodiscard]] std::optional<QString> previewItemTitle() const { return filename; }

    std::optional<QString> key;
    std::optional<QString> mediaType;
    std::optional<QString> filename;
    /** The download address, set from the list's attachment map. */
    std::optional<QUrl> url;
};

} // namespace kv::older
