#pragma once

#include "tasklistrowitemscontroller.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kv {

class TaskListSynchronizer;
class TaskListsEnvironment;

/**
 * The comments of a whole task list: the list's own and those added on the device, and a composer for new
 * ones. Nothing is sent before Done; then the comments added in this visit go to the task-list synchronizer
 * in the order they were written, and the list keeps them for the rest of the session. Cancel drops them.
 */
class TaskListCommentsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the task-list screen makes it")

    Q_PROPERTY(bool open READ isOpen NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    /** Each comment as {"owner", "date", "text"}, oldest first, those added here last. */
    Q_PROPERTY(QVariantList comments READ comments NOTIFY changed)
    /** Done takes the comments added here: off until the first one. */
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY changed)
    Q_PROPERTY(bool composerOpen READ composerOpen NOTIFY changed)
    /** The shared no-comments row of a list without comments. */
    Q_PROPERTY(kv::KVNoCommentsCellModel *noCommentsCell READ noCommentsCell CONSTANT)

public:
    using Comment = TaskListRowItemsController::RowItems::Comment;

    struct Dependencies {
        /** The signed-in user, the comments' owner; never null. */
        std::shared_ptr<const TaskListsEnvironment> environment;
        std::function<TaskListSynchronizer *()> synchronizer;
    };

    explicit TaskListCommentsController(Dependencies deps, QObject *parent = nullptr);
    ~TaskListCommentsController() override;

    /** Opens a list's comments: what it held, and what was added to it since. */
    void openList(std::uint64_t taskListId, const QString &taskListName, std::vector<Comment> comments);

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QVariantList comments() const;
    [[nodiscard]] bool doneEnabled() const { return !m_added.empty(); }
    [[nodiscard]] bool composerOpen() const { return m_composerOpen; }
    [[nodiscard]] KVNoCommentsCellModel *noCommentsCell() { return &m_noCommentsCell; }

    /** A tap on the comments (or on the row saying there are none). */
    Q_INVOKABLE void openComposer();
    /** The composer's Done: the text trimmed at both ends; a blank one adds nothing. Closes the composer. */
    Q_INVOKABLE void compose(const QString &text);
    Q_INVOKABLE void closeComposer();
    /** Sends the comments added in this visit, and closes. */
    Q_INVOKABLE void done();
    /** Closes; the comments added in this visit are dropped. */
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    /** Done: every comment the list now holds. */
    void listCommented(std::uint64_t taskListId, const std::vector<kv::TaskListCommentsController::Comment> &all);

private:
    void close();

    Dependencies m_deps;
    bool m_open = false;
    bool m_composerOpen = false;
    std::uint64_t m_taskListId = 0;
    QString m_title;
    std::vector<Comment> m_comments;
    std::vector<Comment> m_added;
    KVNoCommentsCellModel m_noCommentsCell;
};

} // namespace kv
