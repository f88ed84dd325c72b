#pragma once

#include "foundation/instant.h"
#include "models/kvdto.h"
#include "models/tarnleyphoto.h"

#include <QByteArrayView>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::older {

/** One comment of a to-do or a follow-up. */
class ToDoCommentDTO : public KVDTO {
public:
    [[nodiscard]] static std::vector<ToDoCommentDTO> buildObjectsWithArray(const JSONArray &array);

    std::int64_t commentId = 0;
    std::optional<Instant> createDate;
    std::optional<QString> text;
    std::int64_t ownerId = 0;
    std::optional<QString> ownerName;
    std::optional<QString> nickName;

    /** "id", "createDate" (milliseconds), "text", "ownerId", and "ownerName" and "nickName" when set. */
    [[nodiscard]] JSONObject JSONDictionary() const;

    bool operator==(const ToDoCommentDTO &) const = default;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/**
 * The recurrence of a to-do: the settings map under one of the keys "daily", "weekly", "monthlyDay",
 * "monthlyWeek", "yearlyDay" and "yearlyWeek", written back under the same key.
 */
class ToDoItemRecurringDTO : public KVDTO {
public:
    /** 0 daily, 1 weekly, 2 monthly, 3 yearly. */
    [[nodiscard]] int recurrenceType() const;
    /** {key: settings}. */
    [[nodiscard]] JSONObject JSONDictionary() const;

    /** The key the settings were read under. */
    QString recurrenceKey;
    JSONObject settings;

    bool operator==(const ToDoItemRecurringDTO &) const = default;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;
};

/**
 * One to-do: subject, status, priority, due date, optional reminder and recurrence, assignee,
 * comments and photos. Read from the log-book answers, written as the create and update bodies,
 * merged into cached copies and ordered for the lists.
 */
class ToDoItemDTO : public KVDTO {
public:
    /** A blank to-do. */
    ToDoItemDTO();
    /** The to-do of JSON bytes holding one object; throws MappingError for anything else. */
    [[nodiscard]] static ToDoItemDTO initWithJSONData(QByteArrayView data);
    /** One to-do per element of JSON bytes holding a list of objects; throws MappingError for anything else. */
    [[nodiscard]] static std::vector<ToDoItemDTO> buildToDoWithJSONData(QByteArrayView data);

    /** The reminder units, in the order `reminderUnit` counts them. */
    [[nodiscard]] static const QStringList &reminderUnitNames();

    static constexpr std::uint64_t notStartedStatus = 0;
    static constexpr std::uint64_t inProgressStatus = 1;
    static constexpr std::uint64_t completeStatus = 2;

    std::int64_t toDoId = 0;
    std::optional<QString> subject;
    /** notStartedStatus, inProgressStatus or completeStatus. */
    std::uint64_t status = notStartedStatus;
    std::int64_t priority = 0;
    /** 1 January 1970 when the server sent none. */
    Instant dueDate;
    /** None when the to-do was not completed (the server sent none or null). */
    std::optional<Instant> completionDate;
    bool reminder = false;
    std::optional<JSONObject> reminderSetting;
    /** An index of reminderUnitNames(). */
    std::int64_t reminderUnit = 0;
    std::uint64_t reminderValue = 0;
    /** -1 after a merge from a to-do without recurrence. */
    std::int64_t recurringId = 0;
    std::optional<ToDoItemRecurringDTO> recurringItem;
    std::int64_t creatorId = 0;
    std::optional<QString> creatorName;
    std::int64_t assigneeId = 0;
    std::optional<QString> assigneeName;
    bool statusChangeNotification = false;
    bool hasComments = false;
    std::optional<std::vector<ToDoCommentDTO>> comments;
    bool hasPhotos = false;
    std::optional<std::vector<TarnleyPhotoDTO>> photoInfo;

    /** The create and update body; with a reminder it also becomes the to-do's reminder setting. */
    [[nodiscard]] QByteArray JSONData();
    /** The same body as a map. */
    [[nodiscard]] JSONObject JSONDictionary();

    /** Takes what the lists show from a fresher copy, then its details. */
    void updateFromObject(const ToDoItemDTO &fresher);
    /** Takes comments, reminder, recurrence and photos from a fresher copy. */
    void updateDetailsFromObject(const ToDoItemDTO &fresher);

    /** The list order: -1, 0 or 1. Open before complete, then earlier due date, then subject ignoring case. */
    [[nodiscard]] int compare(const ToDoItemDTO &other) const;

protected:
    void processJSONDictionary(const JSONObject &dictionary) override;

private:
    void readReminderSetting(const JSONObject &setting);
};

} // namespace kv::older
