#pragma once

#include "foundation/instant.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AuthorizationProtocol;

namespace older {
struct BlockedRequestSet;
struct ClientShiftModel;
struct KVRequestTypeInfoDTO;
struct UserRequestSet;
enum class RequestKind : int;
} // namespace older

/**
 * The rule book of the request screens: the titles of the four kinds, which kinds the user may create,
 * whether a request may still be changed, the texts of chosen shifts and blocked days, and the checks a
 * request passes before it is saved. Holds no request data.
 */
class RequestsHelper {
public:
    /** The permissions the kinds depend on. */
    struct CreateRights {
        bool storeAndUserPaid = false; ///< permission 27 in both lists
        bool unpaid = false; ///< employee 5
        bool workAndOff = false; ///< employee 2
    };

    RequestsHelper(std::shared_ptr<AuthorizationProtocol> auth, bool isBorrowed);

    [[nodiscard]] QString titleOf(older::RequestKind kind) const;
    /** The unpaid title gives 0, the paid 1, the request-to-work 2, any other text 3. */
    [[nodiscard]] older::RequestKind requestTypeFromRequestTitle(const QString &title) const;
    /** The kind's title when the module offers the kind (a borrowed employee has no time off), else empty. */
    [[nodiscard]] QString stringForRequestType(older::RequestKind kind) const;
    /** The kinds a request of this kind may change to (its family), those the user may create. */
    [[nodiscard]] std::vector<older::RequestKind> kindsToChangeTo(older::RequestKind kind) const;
    /** The kinds the module offers, in menu order, that the user may create. */
    [[nodiscard]] std::vector<older::RequestKind> creatableKinds() const;

    [[nodiscard]] static std::vector<older::RequestKind> kindsAllowed(CreateRights rights);
    [[nodiscard]] bool hasPermissionsToCreateRequest(older::RequestKind kind) const;
    /** Employee 27, 5 or 2. */
    [[nodiscard]] bool hasEditPermitions() const;
    /** Client 30: requests carry times of day. */
    [[nodiscard]] bool useTimeRanges() const;
    /** Client 29: comments are required. */
    [[nodiscard]] bool requireReason() const;

    /** Any request but a time-off one that is not approved or pending (`status` none: not time off). */
    [[nodiscard]] static bool isRequestEditable(const std::optional<QString> &status);
    /** Any request but a time-off one that is not pending. */
    [[nodiscard]] static bool isFieldEditableForRequest(const std::optional<QString> &status);
    /** The cut-off falls on a later store day than the date. */
    [[nodiscard]] bool doesDateOverrideCutOffDate(Instant date, Instant cutOff) const;

    /** "All Day" when as many shifts are chosen as the store has, else the chosen shifts' names. */
    [[nodiscard]] static QString stringForShifts(
        const std::vector<std::int64_t> &chosen, const std::vector<older::ClientShiftModel> &meta);
    /** "<weekday, date> - All Day" or "- <names of its shifts>". */
    [[nodiscard]] QString stringForBlockedDay(
        const older::BlockedRequestSet &day, const std::vector<older::ClientShiftModel> &meta) const;

    /**
     * The hours a request counts against a reason type: whole store days from start to end plus one, times
     * the type's default hours, for an all-day request; else the whole hours from start to end.
     */
    [[nodiscard]] std::int64_t totalSelectedHours(
        const older::UserRequestSet &request, bool allDay, const older::KVRequestTypeInfoDTO &type) const;

    [[nodiscard]] QString storeTimeZoneName() const;

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    bool m_isBorrowed = false;
    QString m_unpaidTitle;
    QString m_requestToWorkTitle;
    QString m_requestOffTitle;
};

} // namespace kv
