// The follow-up writes of the task-list synchronizer.

#include "mobilecore/async/cancellationerror.h"
#include "mobilecore/network/httpstatus.h"
#include "offline/followupcache.h"
#include "offline/offlinelog.h"
#include "offline/offlineprovider.h"
#include "offline/tasklistsynchronizer.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

namespace kv {

namespace {

QString followUpText(const char *text)
{
    return QCoreApplication::translate("TaskListSynchronizer", text);
}

bool followUpAccepted(int status)
{
    return http::isSuccess(status);
}

} // namespace

FollowUpCacheUpdating::~FollowUpCacheUpdating() = default;

// The public calls pass `this` on as a QPointer and the follow-up as a shared pointer. The
// coroutine thus keeps the follow-up alive across suspensions and can tell whether the
// synchronizer was destroyed meanwhile.
QCoro::Task<bool> TaskListSynchronizer::create(std::shared_ptr<TaskListFollowUp> followUp)
{
    return createFollowUp(this, std::move(followUp));
}

QCoro::Task<void> TaskListSynchronizer::update(std::shared_ptr<TaskListFollowUp> followUp)
{
    return updateFollowUp(this, std::move(followUp));
}

QCoro::Task<void> TaskListSynchronizer::updateStatus(std::shared_ptr<TaskListFollowUp> followUp)
{
    return updateFollowUpStatus(this, std::move(followUp));
}

QCoro::Task<void> TaskListSynchronizer::deleteFollowUp(std::shared_ptr<TaskListFollowUp> followUp)
{
    return removeFollowUp(this, std::move(followUp));
}

// Returns false without a photo or without stored part keys, as there is then no queued upload to
// look for.
bool TaskListSynchronizer::deleteLocal(const std::shared_ptr<TaskRowPhoto> &photo)
{
    if (!photo || !photo->localMultipartKeys)
        return false;
    return forgetUnsentPhoto(photo->photoId, *photo->localMultipartKeys);
}

// Everything needed from the synchronizer is copied into the context and provider before the first
// suspension. `self` is not touched after that, so the send itself does not depend on the
// synchronizer staying alive.
QCoro::Task<Response> TaskListSynchronizer::sendFollowUp(
    QPointer<TaskListSynchronizer> self, TaskListFollowUpTarget target, QString operationId, bool filtered)
{
    if (!self)
        throw CancellationError();
    NetworkQueueContext context;
    context.moduleId = self->m_settings.module;
    context.employeeId = self->m_settings.employeeId;
    context.companyId = self->m_settings.storeId;
    context.assosiatedObjectId = target.assosiatedObjectId();
    context.operationId = std::move(operationId);
    // A follow-up without a template name gets no completion message.
    if (const auto &name = target.followUp()->templateName)
        context.outgoingCompletionMessage = *name + QLatin1Char(' ') + self->todayText();
    // Read from the target before it is moved into the request below.
    context.multipartsData = target.networkMultipart();
    const auto provider = makeOfflineProvider<TaskListFollowUpTarget>(self->providerSettings(), std::move(context));
    // Creation passes false because it inspects the status itself and needs the body of a 409
    // answer; the other writes pass true.
    if (filtered) {
        const Response accepted = co_await provider.asyncRequest(std::move(target));
        co_return accepted;
    }
    const Response answered = co_await provider.asyncRequestWithoutFilterResponse(std::move(target));
    co_return answered;
}

// Reduces a send to yes or no, so one failed comment or photo does not stop the rest of an update.
// CancellationError is caught ahead of the general handler, otherwise it would be logged as a
// failed send and the update would carry on.
QCoro::Task<bool> TaskListSynchronizer::sendFollowUpPart(
    QPointer<TaskListSynchronizer> self, TaskListFollowUpTarget target, QString operationId)
{
    bool sent = false;
    try {
        const Response response
            = co_await sendFollowUp(std::move(self), std::move(target), std::move(operationId), true);
        sent = followUpAccepted(response.statusCode);
    } catch (const CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        // The failed part waits in the queue; the others go on.
        offlineDebug(QStringLiteral("A follow-up change was not sent: %1").arg(QString::fromUtf8(error.what())));
    }
    co_return sent;
}

QCoro::Task<void> TaskListSynchronizer::sendFollowUpPhoto(QPointer<TaskListSynchronizer> self,
    std::shared_ptr<TaskListFollowUp> followUp, std::shared_ptr<TaskRowPhoto> photo)
{
    // The photo supplies its own operation id, while comments and photo removals get a new uuid
    // from the caller.
    QString operationId = photo->offlineOperationIdSuffix();
    const bool sent
        = co_await sendFollowUpPart(std::move(self), TaskListFollowUpTarget::addPhoto(followUp, photo), operationId);
    // A failed upload is the queue's now: the photo no longer counts as a change of the follow-up.
    if (!sent)
        photo->photoState = TaskRowPhoto::unchanged;
}

// Any answer, accepted or not, goes to handleCreateFollowUpResponse, and the result is true only
// for an accepted status. Without an answer the follow-up is put in the cache and the send's
// exception reaches the caller, so callers must expect a throw even though the creation is queued.
QCoro::Task<bool> TaskListSynchronizer::createFollowUp(
    QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp)
{
    TaskListFollowUpTarget target = TaskListFollowUpTarget::createV2(followUp, followUp->taskListID, followUp->taskID);
    // Built while `target` still holds its content; the next send moves it away.
    QString operationId = target.offlineOperationPrefixId() + followUp->offlineOperationIdSuffix();
    std::optional<Response> response;
    std::exception_ptr failure;
    try {
        Response answered = co_await sendFollowUp(self, std::move(target), std::move(operationId), false);
        response = std::move(answered);
    } catch (const CancellationError &) {
        throw;
    } catch (...) {
        // Kept for later so that the check of `self` comes first: if the synchronizer is gone,
        // both an answer and a failure end as a cancellation.
        failure = std::current_exception();
    }
    if (!self)
        throw CancellationError();
    if (!response) {
        // No answer: the creation waits in the queue and the lists show the follow-up meanwhile.
        followUp->dirtyState = 0;
        if (self->m_settings.followUpCache)
            self->m_settings.followUpCache->updateWithOfflineFollowUp(*followUp);
        std::rethrow_exception(failure);
    }
    self->handleCreateFollowUpResponse(*response, *followUp);
    const bool created = followUpAccepted(response->statusCode);
    co_return created;
}

// An accepted answer updates the follow-up silently; any other status ends in an alert. With
// {"id": 42} the follow-up gets id 42 and updateMeta runs. With a missing or non-integer id the
// old id stays, yet dirtyState is still cleared. A body that is not JSON leaves dirtyState as it
// was.
void TaskListSynchronizer::handleCreateFollowUpResponse(const Response &response, TaskListFollowUp &followUp)
{
    const int status = response.statusCode;
    QString title;
    QString message;
    if (followUpAccepted(status)) {
        try {
            const older::JSONValue body = older::JSONValue::fromJSON(response.data);
            const older::JSONValue *id = body.member(QStringLiteral("id"));
            if (id
                && (id->type() == older::JSONValue::Type::integer
                    || id->type() == older::JSONValue::Type::unsignedInteger)) {
                followUp.followUpID = id->toInteger();
                updateMeta(followUp);
            }
            followUp.dirtyState = 0;
        } catch (const std::exception &error) {
            offlineDebug(
                QStringLiteral("The follow-up creation answer is not JSON: %1").arg(QString::fromUtf8(error.what())));
        }
        return;
    }
    if (status == 409) {
        title = followUpText("One Follow Up Per Task");
        // The subject is filled in after the translation, because the lookup goes by the fixed
        // source text with its placeholder.
        message = followUp.subject ? followUpText("We were unable to sync the Follow Up, %@ because a Follow Up "
                                                  "already exists.")
                                         .replace(QStringLiteral("%@"), *followUp.subject)
                                   : followUpText("We were unable to sync the Follow Up, because a Follow Up already "
                                                  "exists.");
        resolveConflict(followUp, response.data);
    } else {
        title = QStringLiteral("Error");
        message = QStringLiteral("Status code %1").arg(status);
    }
    QPointer<TaskListSynchronizer> self(this);
    // Queued, so the signal is emitted from the event loop and its receivers do not run in the
    // middle of createFollowUp. The texts are captured by copy, since this call has returned by
    // then.
    QMetaObject::invokeMethod(
        this,
        [self, title, message] {
            if (self)
                Q_EMIT self->followUpAlertRequested(title, message);
        },
        Qt::QueuedConnection);
}

// Adopts the server's follow-up after a 409. An answer that is not a JSON object changes nothing.
void TaskListSynchronizer::resolveConflict(TaskListFollowUp &followUp, const QByteArray &conflictData)
{
    older::JSONValue conflict;
    try {
        conflict = older::JSONValue::fromJSON(conflictData);
    } catch (const std::exception &error) {
        offlineDebug(
            QStringLiteral("The follow-up conflict answer is not JSON: %1").arg(QString::fromUtf8(error.what())));
        return;
    }
    if (!conflict.isObject())
        return;
    // The server's follow-up of the task row: its id, comments and photos become the local one's.
    const older::JSONValue *server = conflict.member(QStringLiteral("followUps"));
    // "followUps" may be an object or an array of exactly one. An array of none or of two stays an
    // array, fails the object test below, and nothing is adopted from it.
    if (server && server->isArray() && server->toArray().size() == 1)
        server = &server->toArray().front();
    if (server && server->isObject()) {
        const TaskListFollowUp held = TaskListFollowUp::fromJSON(server->toObject());
        followUp.followUpID = held.followUpID;
        if (held.comments)
            followUp.comments = held.comments;
        // A list cannot tell missing from empty, so the key itself is tested: an answer without
        // "attachments" keeps the local photos, one with an empty list clears them.
        if (server->member(QStringLiteral("attachments")))
            followUp.attachments = held.attachments;
        if (m_settings.followUpCache)
            m_settings.followUpCache->updateFollowUp(followUp);
    }
    // Runs even when no server follow-up was adopted; the id and status are then the local ones.
    updateMeta(followUp);
}

// Writes the follow-up's id and status text to its task in the cache, then clears the pending
// comments and photo marks. Without a cache, or when the cache reports false, those marks stay.
void TaskListSynchronizer::updateMeta(TaskListFollowUp &followUp)
{
    const QStringList &statuses = TaskListFollowUp::statusValues();
    // The status is an index: with three texts, 2 gives the last one and 3 gives an empty string
    // instead of reading past the end.
    const QString status = followUp.status < unsigned(statuses.size()) ? statuses.at(int(followUp.status)) : QString();
    if (!m_settings.followUpCache
        || !m_settings.followUpCache->updateTaskMeta(followUp.taskListID, followUp.taskID, followUp.followUpID, status))
        return;
    followUp.addedCommentList.reset();
    for (const auto &photo : followUp.attachments) {
        if (photo)
            photo->photoState = TaskRowPhoto::unchanged;
    }
}

// An existing follow-up is saved in two stages: its comments and photos as separate requests, then
// its fields through editFollowUp. Failed sends are logged and not reported, so a normal return
// does not mean that the server has accepted everything.
QCoro::Task<void> TaskListSynchronizer::updateFollowUp(
    QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp)
{
    if (followUp->followUpID == 0) {
        // Not on the server yet: its creation goes again, under the same id, so it replaces a waiting one.
        try {
            const bool created = co_await createFollowUp(std::move(self), std::move(followUp));
            (void)created;
        } catch (const CancellationError &) {
            // Other failures end here quietly: by then createFollowUp has already handed the
            // follow-up to the cache, if there is one.
            throw;
        } catch (const std::exception &) {
        }
        co_return;
    }
    // Comments, photo removals and uploads go out together; the fields follow once all are answered.
    std::vector<QCoro::Task<bool>> parts;
    if (followUp->addedCommentList) {
        // Every comment needs its own uuid. The queue holds one row per operation id, so two
        // comments sharing one would leave only the later.
        for (const auto &comment : *followUp->addedCommentList)
            parts.push_back(
                sendFollowUpPart(self, TaskListFollowUpTarget::addComment(followUp, comment), newOperationUuid()));
    }
    std::vector<std::shared_ptr<TaskRowPhoto>> added;
    for (const auto &photo : followUp->attachments) {
        if (photo && photo->photoState == TaskRowPhoto::removed) {
            parts.push_back(sendFollowUpPart(
                self, TaskListFollowUpTarget::deletePhoto(followUp, photo->photoId), newOperationUuid()));
        } else if (photo && photo->photoState == TaskRowPhoto::added) {
            added.push_back(photo);
        }
    }
    // Uploads start after the loop above, behind the comments and photo removals.
    std::vector<QCoro::Task<void>> uploads;
    for (const auto &photo : added)
        uploads.push_back(sendFollowUpPhoto(self, followUp, photo));
    // QCoro tasks start running when they are created, so awaiting them one by one takes about as
    // long as the slowest, not the sum. A cancellation thrown here leaves the function, and the
    // field edit is not sent.
    for (auto &part : parts) {
        const bool sent = co_await std::move(part);
        (void)sent;
    }
    for (auto &upload : uploads)
        co_await std::move(upload);
    co_await editFollowUp(std::move(self), std::move(followUp));
}

QCoro::Task<void> TaskListSynchronizer::editFollowUp(
    QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp)
{
    if (!self)
        throw CancellationError();
    // Its author saves the fields; anyone else only the status.
    TaskListFollowUpTarget target = self->m_settings.employeeId == followUp->createdBy
        ? TaskListFollowUpTarget::update(followUp)
        : TaskListFollowUpTarget::updateStatus(followUp);
    QString operationId = target.offlineOperationPrefixId() + followUp->offlineOperationIdSuffix();
    // Cleared before the send and whatever its result: comments and photos have already gone out
    // as parts of their own, and keeping the marks would send them again with the next edit.
    followUp->addedCommentList.reset();
    for (const auto &photo : followUp->attachments) {
        if (photo)
            photo->photoState = TaskRowPhoto::unchanged;
    }
    std::optional<Response> response;
    try {
        Response accepted = co_await sendFollowUp(self, std::move(target), std::move(operationId), true);
        response = std::move(accepted);
    } catch (const CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        offlineDebug(QStringLiteral("A follow-up edit was not sent: %1").arg(QString::fromUtf8(error.what())));
    }
    // The synchronizer may have gone during the send, which ends the edit quietly here. Only a 200
    // replaces the cached copy; another accepted status such as 204 leaves it unchanged.
    if (!self || !response || response->statusCode != 200)
        co_return;
    older::JSONObject saved;
    try {
        saved = older::JSONValue::fromJSON(response->data).toObject();
    } catch (const std::exception &) {
        // An answer that is not an object gives an empty follow-up, as the model reads it.
    }
    if (self->m_settings.followUpCache)
        self->m_settings.followUpCache->replaceCachedFollowUp(*followUp, TaskListFollowUp::fromJSON(saved));
}

// Unlike updateFollowUp, this lets a failed send reach the caller, both for the status change and
// for the creation that stands in for it while the id is 0.
QCoro::Task<void> TaskListSynchronizer::updateFollowUpStatus(
    QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp)
{
    if (followUp->followUpID == 0) {
        const bool created = co_await createFollowUp(std::move(self), std::move(followUp));
        (void)created;
        co_return;
    }
    TaskListFollowUpTarget target = TaskListFollowUpTarget::updateStatus(followUp);
    QString operationId = target.offlineOperationPrefixId() + followUp->offlineOperationIdSuffix();
    const Response response = co_await sendFollowUp(std::move(self), std::move(target), std::move(operationId), true);
    (void)response;
}

QCoro::Task<void> TaskListSynchronizer::removeFollowUp(
    QPointer<TaskListSynchronizer> self, std::shared_ptr<TaskListFollowUp> followUp)
{
    // Checked here because the branch below uses `self` directly, without passing through
    // sendFollowUp.
    if (!self)
        throw CancellationError();
    // Id 0 means no request is sent at all; the task list, task and suffix identify what to
    // forget. For any other id the deletion goes out as a write of its own, and its failure
    // reaches the caller.
    if (followUp->followUpID == 0) {
        // The server never saw it: only its stored creation goes.
        self->forgetUnsentFollowUp(followUp->taskListID, followUp->taskID, followUp->offlineOperationIdSuffix());
        co_return;
    }
    TaskListFollowUpTarget target = TaskListFollowUpTarget::deleteFollowUp(followUp);
    QString operationId = target.offlineOperationPrefixId() + followUp->offlineOperationIdSuffix();
    const Response response = co_await sendFollowUp(std::move(self), std::move(target), std::move(operationId), true);
    (void)response;
}

} // namespace kv
