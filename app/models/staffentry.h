#pragma once

#include "foundation/instant.h"
#include "models/envelope.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kv::older {

/** A log-book entry of the oldest store logs. */
struct Entry {
    QString eid;
    QString title;
    std::optional<Instant> createdDate;
    QString owner;
    QString priority;
    QString module;
    QString body;
    std::optional<Instant> targetDate;
    std::vector<Entry> replies;
    QStringList readBy;
    int unreadRepliesCount = 0;
    bool subscribed = false;
    bool isRead = false;
};

/** A staff-journal entry: feedback about an employee. */
struct StaffEntry : Entry {
    QString action;
    QString feedbackType;
    std::optional<QString> detail;
    QString topic;
    QString employee;

    /**
     * The title and a line break, then the string table's "Feedback Type: %@", "Action: %@" and
     * "Topic: %@" filled in (their line breaks come from the table), then the detail when there is
     * one. `numberOfLines` is always 5.
     */
    [[nodiscard]] QString getDisplayString(int *numberOfLines = nullptr) const;
};

/** One feedback type of the staff journal with its topics and actions in document order. */
struct StaffType {
    QString sid;
    QString name;
    QHash<QString, QString> topics;
    QStringList topicOrder;
    QStringList topicNameOrder;
    QHash<QString, QString> actions;
    QStringList actionOrder;
    QStringList actionNameOrder;
};

/**
 * Reads the staff journal's set-up: the employees who can be written about and the feedback types.
 *
 *     <envelope>
 *       <user id="17"><first-name>Ann</first-name><last-name>Lee</last-name></user>
 *       <type id="3" name="Conduct"><topic topic="31"><text>Punctuality</text></topic>
 *                                   <action action="41"><text>Verbal Warning</text></action></type>
 *     </envelope>
 *
 * Each user gets the display name of its own names: a first name never carries over to the next
 * user, and a user without names shows the string table's "NoName".
 */
class StaffEntryParser : public Envelope {
public:
    [[nodiscard]] static StaffEntryParser initWithData(QByteArrayView data);

    /** The names of the feedback types, in order. */
    [[nodiscard]] QStringList getTypeNames() const;

    QHash<QString, QString> employees;
    QStringList employeeOrder;
    QStringList employeeNameOrder;
    std::vector<StaffType> staffTypes;
    /** The first name of the user being read; none before its first-name element. */
    std::optional<QString> firstName;
    std::optional<QString> currentEmployeeId;
    std::optional<QString> currentTopicId;
    std::optional<QString> currentActionId;

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    void completeEmployee(const std::optional<QString> &lastName);
    bool m_employeeCompleted = true;
};

} // namespace kv::older
