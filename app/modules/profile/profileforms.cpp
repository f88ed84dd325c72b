/*
 * Turns an optional user profile into the texts and flags the profile pages show, and formats or
 * checks typed phone numbers and email addresses. A missing profile is accepted throughout and
 * gives a placeholder, an empty text or false. Phone formatting and checking both reduce the text
 * to its digits first, so punctuation does not matter.
 */
#include "profileforms.h"

#include "foundation/localized.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

QString normalizedPhoneNumber(const QString &text)
{
    // Only ASCII digits are kept; QChar::isDigit would let digits of other scripts through.
    QString digits;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

QString formatPhoneNumber(const QString &text)
{
    const QString d = normalizedPhoneNumber(text);
    // Lengths that fit no pattern come back as bare digits. Otherwise 5551234 gives 555-1234, and
    // 5551234567 gives (555) 123-4567.
    if (d.size() >= 11 || d.size() < 4)
        return d;
    if (d.size() <= 7)
        return d.left(3) + u'-' + d.mid(3);
    return u'(' + d.left(3) + u") "_s + d.mid(3, 3) + u'-' + d.mid(6);
}

bool isValidEmail(const QString &text)
{
    static const QRegularExpression pattern(u"^[A-Za-z0-9]*([_.-]?[A-Za-z0-9_]+)*@[A-Za-z0-9_.-]+\\.[A-Za-z]{2,4}$"_s);
    return pattern.match(text).hasMatch();
}

bool isValidProfilePhone(const QString &text)
{
    // The phone is optional, so empty text passes, but text without digits counts 0 and fails.
    if (text.isEmpty())
        return true;
    const auto count = normalizedPhoneNumber(text).size();
    return count == 7 || count == 10;
}

ProfileAddressLines profileAddressLines(const std::optional<older::UserProfileDTO> &profile)
{
    ProfileAddressLines none{std::nullopt, std::nullopt, localized("None Listed")};
    if (!profile)
        return none;
    const QString first = profile->streetAddr1.value_or(QString());
    const QString second = profile->streetAddr2.value_or(QString());
    QStringList cityState;
    for (const auto &part : {profile->city, profile->state})
        if (part && !part->isEmpty())
            cityState.append(*part);
    // City and state are joined by a comma and the zip follows after a space: "Austin, TX 78701",
    // or "TX 78701" without a city.
    QStringList third;
    if (!cityState.isEmpty())
        third.append(cityState.join(u", "_s));
    if (profile->zipCode && !profile->zipCode->isEmpty())
        third.append(*profile->zipCode);
    const QString last = third.join(u' ');
    if (first.isEmpty() && second.isEmpty() && last.isEmpty())
        return none;
    return {first, second, last};
}

QString profileFullName(const std::optional<older::UserProfileDTO> &profile)
{
    // Without a profile this is a single space, not an empty string, so isEmpty() is false for it.
    if (!profile)
        return u" "_s;
    return profile->displayName.value_or(QString()) + u' ' + profile->lastName.value_or(QString());
}

QString profileRoles(const std::optional<older::UserProfileDTO> &profile)
{
    return profile ? profile->roleList().join(u", "_s) : QString();
}

QString profileEmailText(const std::optional<older::UserProfileDTO> &profile)
{
    // The literal "no email" stands for a missing address and is shown as empty.
    if (!profile || !profile->email || *profile->email == u"no email"_s)
        return {};
    return *profile->email;
}

QString profilePhoneText(const std::optional<older::UserProfileDTO> &profile)
{
    if (!profile || !profile->phone || *profile->phone == u"no number"_s)
        return {};
    return *profile->phone;
}

bool profileEmailStatusShown(const std::optional<older::UserProfileDTO> &profile)
{
    return profile && profile->email && !profile->email->isEmpty() && profile->emailStatus() == 1;
}

bool profilePhotoApprovalShown(const std::optional<older::UserProfileDTO> &profile)
{
    return profile && profile->imageApprovalStatus() == 0;
}

QString profileEmailStatusMessage(const QString &email)
{
    // Each %@ in the localized text is replaced by the address.
    return localized("EmailUpdateConfirmMsg").replace(u"%@"_s, email);
}

} // namespace kv
