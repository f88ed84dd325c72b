#pragma once

#include "mobilecore/network/requestdescription.h"
#include "models/todoitem.h"
#include "offline/networkqueue.h"
#include "offline/tasklistitems.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

/**
 * The follow-up writes the offline queue can send, store and replay, under "/kv/rest/qtl/tasklist/".
 * Each case carries the follow-up (shared with its caller, as are the photos) and the values of one
 * request; the session headers are added by the offline plugin.
 */
class TaskListFollowUpTarget {
public:
    static constexpr const char *typeName = "TaskListFollowUpTarget";

    enum class Case { create, createV2, update, updateStatus, delete_, addComment, addPhoto, deletePhoto };

    /** The creation form as JSON, without photos, under the task row `taskId` of the task list `entryId`. */
    [[nodiscard]] static TaskListFollowUpTarget create(
        std::shared_ptr<TaskListFollowUp> followUp, std::int64_t entryId, std::int64_t taskId);
    /** The creation form and the photos that have bytes, in one multipart request. */
    [[nodiscard]] static TaskListFollowUpTarget createV2(
        std::shared_ptr<TaskListFollowUp> followUp, std::int64_t entryId, std::int64_t taskId);
    [[nodiscard]] static TaskListFollowUpTarget update(std::shared_ptr<TaskListFollowUp> followUp);
    [[nodiscard]] static TaskListFollowUpTarget updateStatus(std::shared_ptr<TaskListFollowUp> followUp);
    [[nodiscard]] static TaskListFollowUpTarget deleteFollowUp(std::shared_ptr<TaskListFollowUp> followUp);
    [[nodiscard]] static TaskListFollowUpTarget addComment(
        std::shared_ptr<TaskListFollowUp> followUp, older::ToDoCommentDTO comment);
    [[nodiscard]] static TaskListFollowUpTarget addPhoto(
        std::shared_ptr<TaskListFollowUp> followUp, std::shared_ptr<TaskRowPhoto> photo);
    [[nodiscard]] static TaskListFollowUpTarget deletePhoto(
        std::shared_ptr<TaskListFollowUp> followUp, std::int64_t photoId);

    [[nodiscard]] RequestDescription request(const HttpHeaders &basicHeaders) const;
    /** The canned answer of a stubbed request: the form or comment sent, "stub" for a removal, or nothing. */
    [[nodiscard]] QByteArray sampleData(const HttpHeaders &basicHeaders) const;

    [[nodiscard]] Case kind() const { return m_case; }
    [[nodiscard]] const std::shared_ptr<TaskListFollowUp> &followUp() const { return m_followUp; }
    /** The label the write is logged and stored under ("TLFollowUpCreateV2", ...). */
    [[nodiscard]] QString metaAction() const;
    /** Meta action, method and path joined: with the follow-up's suffix, the id a write is stored under. */
    [[nodiscard]] QString offlineOperationPrefixId() const;
    /** The follow-up's task list, in decimal. */
    [[nodiscard]] QString assosiatedObjectId() const;
    /**
     * The parts a multipart write is stored with, each with a new id: for a photo upload the photo records
     * them as its `localMultipartKeys`; the creation leaves its photos untouched. Empty for the other cases.
     */
    [[nodiscard]] std::vector<NetworkMultipart> networkMultipart() const;

private:
    [[nodiscard]] static TaskListFollowUpTarget make(Case kind, std::shared_ptr<TaskListFollowUp> followUp);
    [[nodiscard]] HttpMethod method() const;
    [[nodiscard]] QString path() const;
    [[nodiscard]] std::vector<NetworkMultipart> multiparts() const;

    Case m_case = Case::create;
    std::shared_ptr<TaskListFollowUp> m_followUp;
    std::int64_t m_entryId = 0;
    std::int64_t m_taskId = 0;
    std::int64_t m_photoId = 0;
    older::ToDoCommentDTO m_comment;
    std::shared_ptr<TaskRowPhoto> m_photo;
};

} // namespace kv
