/*
 * Filters an event, ties the analytics client to the current user, merges store details with the
 * caller's properties and sends the result. Both overloads end in the same path.
 */
#include "mobilecore/util/analyticslogger.h"

#include "dto/account/clientinfodto.h"
#include "mobilecore/util/analyticssession.h"
#include "mobilecore/util/productanalyticsclient.h"

namespace kv {

AnalyticsLogger::AnalyticsLogger(
    std::shared_ptr<const AnalyticsSession> authCacheLayer, std::shared_ptr<ProductAnalyticsClient> client)
    : m_authCacheLayer(std::move(authCacheLayer)), m_client(std::move(client))
{
}

void AnalyticsLogger::log(AnalyticsEvent event)
{
    log(event, {});
}

void AnalyticsLogger::log(AnalyticsEvent event, const AnalyticsEventProperties &properties)
{
    // Checked first, so a dropped event neither identifies the user nor flushes.
    if (event == AnalyticsEvent::pageViewed || event == AnalyticsEvent::buttonClicked)
        return;
    if (!m_authCacheLayer || !m_client)
        return;
    const auto profile = m_authCacheLayer->clientInfo();
    if (!profile || !profile->employeeInfo)
        return;

    const QString userId = QString::number(profile->employeeInfo->userID);
    // Identifies only when the user differs from the one the client already has, and before
    // tracking, so the event is filed under the right user.
    if (m_client->distinctId() != userId)
        m_client->identify(userId);

    AnalyticsProperties sent{
        {QStringLiteral("Company ext ref"), profile->companyExtRef},
        {QStringLiteral("Company name"), profile->companyName},
        {QStringLiteral("Client ID"), profile->clientID},
        {QStringLiteral("Group ID"), profile->groupId},
        {QStringLiteral("Group name"), profile->groupName},
    };
    for (const auto &[property, value] : properties) {
        // An absent value erases its key. None of the property keys equals a store key set above,
        // so those stay as they are.
        if (value)
            sent.insert_or_assign(rawValue(property), *value);
        else
            sent.erase(rawValue(property));
    }
    m_client->track(rawValue(event), sent);
    m_client->flush();
}

} // namespace kv
