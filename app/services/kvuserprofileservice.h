#pragma once

#include "models/accountmodels.h"
#include "models/securitymodels.h"
#include "models/userprofiledto.h"
#include "services/kvwebservice.h"

#include <QCoro/QCoroFwd>

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace kv {

/**
 * The older REST client of the user's own profile: the profile, the e-mail confirmation, the
 * show/hide preferences, the profile terms, photo approvals, the avatar, the first-login set-up, the
 * credentials, the account checks and the security questions. Every call answers the raw answer
 * (body, response, error) unless said otherwise; the caller judges the status. A call that needs the
 * session ends with error 19, sending nothing, while there is no token.
 */
class KVUserProfileService : public KVWebService {
public:
    explicit KVUserProfileService(KVWebServiceContext context);

    // ---- profile, photo and terms
    /** GET "/kv/rest/new/userprofile/profile". */
    [[nodiscard]] QCoro::Task<RawAnswer> profile() const;
    /** POST the profile's JSON to "/kv/rest/new/userprofile/profile". */
    [[nodiscard]] QCoro::Task<RawAnswer> profile(const older::UserProfileDTO &profile) const;
    /** GET "/kv/rest/new/userprofile/resendEmailConf". */
    [[nodiscard]] QCoro::Task<RawAnswer> resendEmailConf() const;
    /** GET "/kv/rest/userprofile/getProfileShowHidePreferences/<user>/": an XML envelope. */
    [[nodiscard]] QCoro::Task<RawAnswer> getProfileShowHidePreferences(const QString &user) const;
    /** GET "/kv/rest/userprofile/setProfileShowHidePreference/<user>/<id>/<true|false>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> setProfileShowHidePreference(
        const QString &user, std::int64_t preferenceId, bool value) const;
    /** GET "/kv/rest/new/userprofile/preload/accept" with the session's API headers (sent even without a token). */
    [[nodiscard]] QCoro::Task<RawAnswer> userprofilePreloadAccept() const;
    /** GET "/kv/rest/new/userprofile/preload/hasaccept": a JSON array whose first element says accepted. */
    [[nodiscard]] QCoro::Task<RawAnswer> userprofilePreloadHasAccept() const;
    /** GET "/kv/rest/userprofile/approveImage/<id>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> approveImage(std::int64_t photoId) const;
    /** GET "/kv/rest/userprofile/denyImage/<id>/". */
    [[nodiscard]] QCoro::Task<RawAnswer> denyImage(std::int64_t photoId) const;
    /** GET "/kv/rest/new/userprofile/premadeAvatarImages" without any header. */
    [[nodiscard]] QCoro::Task<RawAnswer> premadeAvatars() const;
    /** POST {"avatarIndex": index} to "/kv/rest/new/userprofile/setAvatarWithPremade". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateAvatarWithPremade(std::int64_t avatarIndex) const;
    /** POST the image as JPEG (quality 0.6), the whole body, to "/kv/rest/new/userprofile/setAvatarWithCustom". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateAvatarWithImage(const QImage &image) const;

    // ---- login name, password and security questions
    /** POST the set-up to ".../newLoginSetup?version=1" for single-sign-on users, else ".../loginSetup?version=1". */
    [[nodiscard]] QCoro::Task<RawAnswer> newLoginSetup(const older::NewLoginSetupDTO &setup) const;
    /** POST {"username", "password"} to "/kv/rest/new/userprofile/credentials". */
    [[nodiscard]] QCoro::Task<RawAnswer> updateUsername(const QString &username, const QString &password) const;
    /** GET "/kv/rest/new/userprofile/securityQuestions": a JSON array of questions. */
    [[nodiscard]] QCoro::Task<RawAnswer> securityQuestions() const;
    /**
     * GET "/kv/rest/new/userprofile/securityQuestionsAndAnswers", read here: the answers, or none for an
     * empty body. Throws error 19 without a token, the transfer's error, or older::MappingError for a
     * body that is not an array of answers. The status is not looked at.
     */
    [[nodiscard]] QCoro::Task<std::optional<std::vector<older::SecurityQuestionAnswerDTO>>>
    securityQuestionsAnswers() const;
    /** POST the user name as text to "/kv/rest/accountSetup/uniqueUsername". */
    [[nodiscard]] QCoro::Task<RawAnswer> uniqueUsername(const QString &username) const;
    /** GET "/kv/rest/new/idm/user/<user name>/exists". */
    [[nodiscard]] QCoro::Task<RawAnswer> uniqueIdmUsername(const QString &username) const;
    /** GET "/kv/rest/new/idm/email/exists?value=<e-mail>". */
    [[nodiscard]] QCoro::Task<RawAnswer> uniqueIdmEmail(const QString &email) const;
    /** POST the account's JSON to "/kv/rest/new/idm/user". */
    [[nodiscard]] QCoro::Task<RawAnswer> createIdmUser(const older::IdmUserDTO &account) const;
    /**
     * GET "/kv/rest/new/userprofile/profile/<user name>/<password>" for people who can no longer sign in:
     * no session headers, sent without a token; the address carries the password, so it goes over https
     * (or to a loopback test server) only, follows no redirect and never reaches a log.
     */
    [[nodiscard]] QCoro::Task<RawAnswer> terminatedProfileForUsername(
        const QString &username, const QString &password) const;
};

} // namespace kv
