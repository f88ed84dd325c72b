/*
 * Builds one follow-up write and turns it into what the offline queue and the network need. A
 * static factory fixes the case and stores the values that case uses; the other methods then
 * switch on m_case, so a new case has to be added to each switch. request() combines method(),
 * path() and a JSON or multipart body, while metaAction(), method and path joined give the start
 * of the id the write is stored under. The follow-up and photo are shared pointers, so a body
 * reflects their state when request() runs, not when the target was made.
 */
#include "offline/tasklistfollowuptarget.h"

#include "offline/tasklisttarget.h"

namespace kv {

namespace {

const QString followUpRoot = QStringLiteral("/kv/rest/qtl/tasklist/");

} // namespace

// The other factories come through here, directly or by way of create(). A null follow-up becomes
// an empty one, so path() and the body builders can dereference m_followUp unchecked;
// TaskListSynchronizer::followUpCreationOperationId relies on this when it passes nullptr.
TaskListFollowUpTarget TaskListFollowUpTarget::make(Case kind, std::shared_ptr<TaskListFollowUp> followUp)
{
    TaskListFollowUpTarget target;
    target.m_case = kind;
    target.m_followUp = followUp ? std::move(followUp) : std::make_shared<TaskListFollowUp>();
    return target;
}

// The two ids go into the path from these arguments, not from the follow-up's own taskListID and
// taskID.
TaskListFollowUpTarget TaskListFollowUpTarget::create(
    std::shared_ptr<TaskListFollowUp> followUp, std::int64_t entryId, std::int64_t taskId)
{
    TaskListFollowUpTarget target = make(Case::create, std::move(followUp));
    target.m_entryId = entryId;
    target.m_taskId = taskId;
    return target;
}

TaskListFollowUpTarget TaskListFollowUpTarget::createV2(
    std::shared_ptr<TaskListFollowUp> followUp, std::int64_t entryId, std::int64_t taskId)
{
    // create() fills in both ids; then only the case changes, which switches the path to the "/v2"
    // one and the body from JSON to multipart.
    TaskListFollowUpTarget target = create(std::move(followUp), entryId, taskId);
    target.m_case = Case::createV2;
    return target;
}

TaskListFollowUpTarget TaskListFollowUpTarget::update(std::shared_ptr<TaskListFollowUp> followUp)
{
    return make(Case::update, std::move(followUp));
}

TaskListFollowUpTarget TaskListFollowUpTarget::updateStatus(std::shared_ptr<TaskListFollowUp> followUp)
{
    return make(Case::updateStatus, std::move(followUp));
}

TaskListFollowUpTarget TaskListFollowUpTarget::deleteFollowUp(std::shared_ptr<TaskListFollowUp> followUp)
{
    return make(Case::delete_, std::move(followUp));
}

TaskListFollowUpTarget TaskListFollowUpTarget::addComment(
    std::shared_ptr<TaskListFollowUp> followUp, older::ToDoCommentDTO comment)
{
    TaskListFollowUpTarget target = make(Case::addComment, std::move(followUp));
    target.m_comment = std::move(comment);
    return target;
}

TaskListFollowUpTarget TaskListFollowUpTarget::addPhoto(
    std::shared_ptr<TaskListFollowUp> followUp, std::shared_ptr<TaskRowPhoto> photo)
{
    TaskListFollowUpTarget target = make(Case::addPhoto, std::move(followUp));
    // Same rule as for a null follow-up: an empty photo stands in, because multiparts() and
    // networkMultipart() dereference m_photo for this case.
    target.m_photo = photo ? std::move(photo) : std::make_shared<TaskRowPhoto>();
    return target;
}

TaskListFollowUpTarget TaskListFollowUpTarget::deletePhoto(
    std::shared_ptr<TaskListFollowUp> followUp, std::int64_t photoId)
{
    TaskListFollowUpTarget target = make(Case::deletePhoto, std::move(followUp));
    target.m_photoId = photoId;
    return target;
}

HttpMethod TaskListFollowUpTarget::method() const
{
    switch (m_case) {
    case Case::create:
    case Case::createV2:
    case Case::addComment:
    case Case::addPhoto:
        return HttpMethod::post;
    case Case::update:
    case Case::updateStatus:
        return HttpMethod::put;
    case Case::delete_:
    case Case::deletePhoto:
        return HttpMethod::delete_;
    }
    // Reached only if m_case holds a value outside the enum, as each enumerator returns above.
    return HttpMethod::post;
}

QString TaskListFollowUpTarget::path() const
{
    // Built for all cases but used only by those that address an existing follow-up: with
    // followUpID 56 it is "/kv/rest/qtl/tasklist/followup/56". The creations return paths made
    // from the ids given to the factory, e.g. entry 12 and task 34 give
    // "/kv/rest/qtl/tasklist/12/task/34/followup".
    const QString followUp = followUpRoot + QStringLiteral("followup/%1").arg(m_followUp->followUpID);
    switch (m_case) {
    case Case::create:
        return followUpRoot + QStringLiteral("%1/task/%2/followup").arg(m_entryId).arg(m_taskId);
    case Case::createV2:
        return followUpRoot + QStringLiteral("%1/task/%2/followup/v2").arg(m_entryId).arg(m_taskId);
    case Case::update:
    case Case::delete_:
        return followUp;
    case Case::updateStatus:
        return followUp + QStringLiteral("/status");
    case Case::addComment:
        return followUp + QStringLiteral("/comment");
    case Case::addPhoto:
        return followUp + QStringLiteral("/attachment");
    case Case::deletePhoto:
        return followUp + QStringLiteral("/attachment/%1").arg(m_photoId);
    }
    return {};
}

std::vector<NetworkMultipart> TaskListFollowUpTarget::multiparts() const
{
    std::vector<NetworkMultipart> parts;
    if (m_case == Case::createV2) {
        // The form goes first, as the part named "followup" without file name or content type; the
        // parts of the photos follow in attachment order.
        parts.push_back(NetworkMultipart::make(
            older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::creation)).toJSON(),
            QStringLiteral("followup"), std::nullopt, std::nullopt));
        for (const auto &photo : m_followUp->attachments) {
            // The attachment list may hold null pointers; they are skipped, not sent as empty
            // parts.
            if (!photo)
                continue;
            for (auto &part : photoMultiparts(*photo))
                parts.push_back(std::move(part));
        }
    } else if (m_case == Case::addPhoto) {
        parts = photoMultiparts(*m_photo);
    }
    return parts;
}

RequestDescription TaskListFollowUpTarget::request(const HttpHeaders & /*basicHeaders*/) const
{
    RequestDescription description;
    description.method = method();
    description.path = path();
    // A header dictionary, so the offline plugin adds the session's headers to it.
    description.headers = HttpHeaders{};
    switch (m_case) {
    case Case::create:
        description.body = RequestBody::json(
            older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::creation)).toJSON());
        break;
    case Case::update:
        description.body = RequestBody::json(
            older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::update)).toJSON());
        break;
    case Case::updateStatus:
        description.body = RequestBody::json(
            older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::status)).toJSON());
        break;
    case Case::addComment:
        description.body = RequestBody::json(older::JSONValue(m_comment.JSONDictionary()).toJSON());
        break;
    case Case::createV2:
    case Case::addPhoto: {
        // Body and content type have to come from the same call: the header names the boundary
        // that separates the parts, and one taken from another call need not match these bytes.
        // The insert below relies on description.headers having been set above.
        const StoredMultipartBody multipart = multipartBodyOf(multiparts());
        description.body = RequestBody::raw(multipart.body);
        description.headers->insert(QStringLiteral("Content-Type"), QString::fromLatin1(multipart.contentType));
        break;
    }
    case Case::delete_:
    // Removals carry everything in the path, so the body stays as RequestDescription makes it.
    case Case::deletePhoto:
        break;
    }
    return description;
}

QByteArray TaskListFollowUpTarget::sampleData(const HttpHeaders & /*basicHeaders*/) const
{
    switch (m_case) {
    case Case::create:
        return older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::creation)).toJSON();
    case Case::update:
        return older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::update)).toJSON();
    case Case::updateStatus:
        return older::JSONValue(m_followUp->JSONForUpload(TaskListFollowUp::UploadMode::status)).toJSON();
    case Case::delete_:
        return QByteArrayLiteral("stub");
    case Case::addComment:
        return older::JSONValue(m_comment.JSONDictionary()).toJSON();
    case Case::createV2:
    case Case::addPhoto:
    case Case::deletePhoto:
        return {};
    }
    return {};
}

// These labels are also the first piece of the stored operation id. After a rename, an id built
// anew, as forgetUnsentFollowUp does, no longer matches a write stored under the old label.
QString TaskListFollowUpTarget::metaAction() const
{
    switch (m_case) {
    case Case::create:
        return QStringLiteral("TLFollowUp");
    case Case::createV2:
        return QStringLiteral("TLFollowUpCreateV2");
    case Case::update:
        return QStringLiteral("TLFollowUpUpdate");
    case Case::updateStatus:
        return QStringLiteral("TLFollowUpUpdateStatus");
    case Case::delete_:
        return QStringLiteral("TLFollowUpDelete");
    case Case::addComment:
        return QStringLiteral("TLFollowUpCreateComment");
    case Case::addPhoto:
        return QStringLiteral("TLFollowUpAddPhoto");
    case Case::deletePhoto:
        return QStringLiteral("TLFollowUpDeletePhoto");
    }
    return {};
}

QString TaskListFollowUpTarget::offlineOperationPrefixId() const
{
    return metaAction() + QString::fromLatin1(httpMethodName(method())) + path();
}

QString TaskListFollowUpTarget::assosiatedObjectId() const
{
    // Taken from the follow-up itself, not from m_entryId, which only the creation factories set.
    return QString::number(m_followUp->taskListID);
}

// Writes to the photo although the method is const, because m_photo points to an object shared
// with the caller. Each call makes new part ids and overwrites the recorded ones, so call it once
// per stored write and store exactly the parts it returned. request() uses multiparts() directly
// and leaves the recorded keys alone.
std::vector<NetworkMultipart> TaskListFollowUpTarget::networkMultipart() const
{
    std::vector<NetworkMultipart> parts = multiparts();
    if (m_case == Case::addPhoto && !parts.empty()) {
        QStringList keys;
        for (const auto &part : parts)
            keys << part.id;
        // These keys are what TaskListSynchronizer::forgetUnsentPhoto takes to remove the waiting
        // upload and its parts.
        m_photo->localMultipartKeys = keys;
    }
    return parts;
}

} // namespace kv
