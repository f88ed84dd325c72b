/*
 * Reads the staff journal's set-up into employee names and feedback types, and builds the display
 * text of a journal entry. Start tags store the ids found in attributes; end tags pair them with
 * the element text in `currentStringValue`. This state lives in the parser between callbacks, so
 * each id is dropped or replaced once its element is done.
 */
#include "models/staffentry.h"

#include "foundation/localized.h"

namespace kv::older {

QString StaffEntry::getDisplayString(int *numberOfLines) const
{
    QString text = title + QLatin1Char('\n');
    // Each template is filled before it is appended, so a "%@" typed into the title or an earlier
    // value stays as it is.
    text += localized("Feedback Type: %@").replace(QStringLiteral("%@"), feedbackType);
    text += localized("Action: %@").replace(QStringLiteral("%@"), action);
    text += localized("Topic: %@").replace(QStringLiteral("%@"), topic);
    if (detail)
        text += *detail;
    if (numberOfLines)
        *numberOfLines = 5;
    return text;
}

StaffEntryParser StaffEntryParser::initWithData(QByteArrayView data)
{
    StaffEntryParser parser;
    parser.parse(data);
    return parser;
}

QStringList StaffEntryParser::getTypeNames() const
{
    QStringList names;
    for (const StaffType &type : staffTypes)
        names.append(type.name);
    return names;
}

void StaffEntryParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"user") {
        currentEmployeeId = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        // The id is listed at the start tag and the name when the user completes, which keeps both
        // lists at the same index. A repeated id appears twice in the lists, but its later name
        // replaces the earlier one in `employees`.
        employeeOrder.append(*currentEmployeeId);
        firstName.reset();
        m_employeeCompleted = false;
    } else if (name == u"type") {
        StaffType type;
        type.sid = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        type.name = attributeValue(attributes, QStringLiteral("name")).value_or(QString());
        staffTypes.push_back(std::move(type));
    } else if (name == u"topic") {
        currentTopicId = attributeValue(attributes, QStringLiteral("topic")).value_or(QString());
    } else if (name == u"action") {
        currentActionId = attributeValue(attributes, QStringLiteral("action")).value_or(QString());
    }
}

void StaffEntryParser::completeEmployee(const std::optional<QString> &lastName)
{
    // A user's last name completes it, and the closing user tag then calls again and stops here.
    // Without this check the name would be listed twice.
    if (m_employeeCompleted || !currentEmployeeId)
        return;
    m_employeeCompleted = true;
    QStringList names;
    // Absent and empty parts are skipped, so "Ann" and "Lee" give "Ann Lee", while "Lee" alone
    // gives no leading space.
    for (const auto &part : {firstName, lastName})
        if (part && !part->isEmpty())
            names.append(*part);
    const QString displayName = names.isEmpty() ? localized("NoName") : names.join(QLatin1Char(' '));
    employees.insert(*currentEmployeeId, displayName);
    employeeNameOrder.append(displayName);
}

void StaffEntryParser::didEndElement(const QString &name)
{
    if (name == u"first-name") {
        firstName = currentStringValue.value_or(QString());
    } else if (name == u"last-name") {
        completeEmployee(currentStringValue);
    } else if (name == u"user") {
        // A user without a last name still gets its name, so the two employee lists stay aligned.
        completeEmployee(std::nullopt);
    } else if (name == u"text" && !staffTypes.empty()) {
        // Texts belong to the type opened last, which is why the start tag adds the type before
        // its topics and actions arrive.
        StaffType &type = staffTypes.back();
        const QString text = currentStringValue.value_or(QString());
        if (currentTopicId) {
            type.topics.insert(*currentTopicId, text);
            type.topicOrder.append(*currentTopicId);
            type.topicNameOrder.append(text);
            // Clearing the id ends the pairing: the next text can then reach the action branch,
            // which is only tried when no topic is waiting.
            currentTopicId.reset();
        } else if (currentActionId) {
            type.actions.insert(*currentActionId, text);
            type.actionOrder.append(*currentActionId);
            type.actionNameOrder.append(text);
            currentActionId.reset();
        }
    }
}

QStringList StaffEntryParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void StaffEntryParser::discardParsedContent()
{
    employees.clear();
    employeeOrder.clear();
    employeeNameOrder.clear();
    staffTypes.clear();
    firstName.reset();
    currentEmployeeId.reset();
    currentTopicId.reset();
    currentActionId.reset();
}

} // namespace kv::older
