#pragma once

#include "models/userprofiledto.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kv {

/** The digits 0 to 9 of `text`, in order. */
[[nodiscard]] QString normalizedPhoneNumber(const QString &text);
/** "(555) 123-4567", "555-0187" or the bare digits, by how many digits there are. */
[[nodiscard]] QString formatPhoneNumber(const QString &text);
/** The whole text is one e-mail address of the profile's accepted form; an empty text is not. */
[[nodiscard]] bool isValidEmail(const QString &text);
/** Empty, or seven or ten digits whatever surrounds them. */
[[nodiscard]] bool isValidProfilePhone(const QString &text);

/** The three lines of the profile's address; "None Listed" alone when it holds none. */
struct ProfileAddressLines {
    std::optional<QString> streetFirst;
    std::optional<QString> streetSecond;
    QString cityStateCode;
};
[[nodiscard]] ProfileAddressLines profileAddressLines(const std::optional<older::UserProfileDTO> &profile);

/** Display name and last name joined by one blank. */
[[nodiscard]] QString profileFullName(const std::optional<older::UserProfileDTO> &profile);
/** The roles joined with ", ". */
[[nodiscard]] QString profileRoles(const std::optional<older::UserProfileDTO> &profile);
/** The e-mail as the forms edit it: empty for none or the server's "no email". */
[[nodiscard]] QString profileEmailText(const std::optional<older::UserProfileDTO> &profile);
/** The phone as the forms edit it: empty for none or the server's "no number". */
[[nodiscard]] QString profilePhoneText(const std::optional<older::UserProfileDTO> &profile);
/** The e-mail awaits confirmation. */
[[nodiscard]] bool profileEmailStatusShown(const std::optional<older::UserProfileDTO> &profile);
/** A new photo awaits the manager's approval. */
[[nodiscard]] bool profilePhotoApprovalShown(const std::optional<older::UserProfileDTO> &profile);
/** The banner over an unconfirmed e-mail. */
[[nodiscard]] QString profileEmailStatusMessage(const QString &email);

} // namespace kv
