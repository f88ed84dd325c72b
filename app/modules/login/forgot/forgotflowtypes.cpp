/*
 * Supplies the texts, conversions and e-mail check that the recovery screens share. The functions
 * keep no state between calls apart from one compiled pattern, and the texts are looked up in the
 * "Localizable" translation context.
 */
#include "login/forgot/forgotflowtypes.h"

#include <QCoreApplication>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv {

AuthenticationCoordinatorProtocol::~AuthenticationCoordinatorProtocol() = default;

std::optional<ResetAction> resetActionFromRawValue(int rawValue)
{
    // A cast alone would accept any int, so the value is compared first: 1 gives forgotPassword,
    // while 2 or -1 gives none.
    if (rawValue == int(ResetAction::forgotUsername) || rawValue == int(ResetAction::forgotPassword))
        return ResetAction(rawValue);
    return std::nullopt;
}

QString resetActionTitle(ResetAction action)
{
    return action == ResetAction::forgotUsername ? QCoreApplication::translate("Localizable", "Forgot Username")
                                                 : QCoreApplication::translate("Localizable", "Forgot Password");
}

QString resetActionPlaceholder(ResetAction action)
{
    return action == ResetAction::forgotUsername ? QCoreApplication::translate("Localizable", "Email Address")
                                                 : QCoreApplication::translate("Localizable", "Username");
}

QString resetActionHintMessage(ResetAction action)
{
    if (action == ResetAction::forgotUsername)
        return QCoreApplication::translate("Localizable",
            "If you have logged in to Kelvaro before and set up your email in your profile we can send your username.",
            "Reset username hint");
    return QCoreApplication::translate("Localizable",
        "If you have logged in to Kelvaro before and set up your email in your profile we can send a link to reset "
        "your password.",
        "Reset password hint");
}

ChooserItem toChooserItem(const ClientItem &client)
{
    return {int(client.id().value()), client.name()};
}

bool isForgotFlowEmail(const QString &text)
{
    // Static, so the pattern is compiled once and reused. It is anchored at both ends: a trailing
    // space fails, and so does a last domain part of one letter, as that part takes 2 to 64.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(u"[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,64}"_s));
    return pattern.match(text).hasMatch();
}

} // namespace kv
