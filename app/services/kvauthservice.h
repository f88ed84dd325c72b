#pragma once

#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>
#include <QMap>

namespace kv {

/**
 * The older REST client around the login session: push and e-mail preferences, the push token, the
 * server's side of a logout, the store-console token and one customer's single-sign-on logout page.
 * Session calls carry "Version" "1" besides the session headers and end with error 19, sending
 * nothing, while there is no token. Every call answers the raw answer.
 */
class KVAuthService : public KVWebService {
public:
    explicit KVAuthService(KVWebServiceContext context);

    /** GET "/kv/rest/auth/pushPreferences/?pushPreferences=true": an XML envelope with the preferences. */
    [[nodiscard]] QCoro::Task<RawAnswer> pushPreferences() const;
    /** POST "/kv/rest/auth/updatePushPreferences/" with a form of every name and "1" or "0". */
    [[nodiscard]] QCoro::Task<RawAnswer> updatePushPreferences(const QMap<QString, bool> &preferences) const;
    /** POST "/kv/rest/auth/updateEmailPreference/<name>/<true|false>" (no body). */
    [[nodiscard]] QCoro::Task<RawAnswer> updateEmailPreference(const QString &preference, bool value) const;
    /** GET "/kv/rest/auth/pushRegister/<token in hexadecimal>/0/" with "appId" = the edition number. */
    [[nodiscard]] QCoro::Task<RawAnswer> pushRegisterToken(const QByteArray &deviceToken) const;
    /**
     * GET "/kv/rest/auth/logout/" with only "Authorization" = the session's access token. Without a
     * valid token nothing is sent and the answer is empty (no body, no response, no error).
     */
    [[nodiscard]] QCoro::Task<RawAnswer> logout() const;
    /**
     * GET "/kv/rest/auth/token/asc/<user name>/<password>" with no headers. The address carries the
     * password: https (or a loopback test server) only, no redirect, never logged.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> downloadASCToken(const QString &username, const QString &password) const;
    /** GET the PRV customer's single-sign-on logout page (a deployment setting); an error when none is set. */
    [[nodiscard]] QCoro::Task<RawAnswer> logoutPRVSSO() const;

private:
    [[nodiscard]] QCoro::Task<RawAnswer> sendVersioned(Call call) const;
};

} // namespace kv
