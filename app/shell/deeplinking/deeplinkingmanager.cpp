/*
 * Maps a push payload to an app module and a typed target in three stages: the presence check on
 * the action type, the choice of module, and the parsing of the two ids. transitionCoordinator
 * runs them all, while moduleIdFrom stops after the second. A widget link enters earlier, through
 * parseWidgetOpenURL, whose map holds just the action type, so a target made from it carries no
 * ids. The choice of module can depend on the session's module switches and permissions, so the
 * same payload may give different answers at different times.
 */
#include "shell/deeplinking/deeplinkingmanager.h"

#include <QRegularExpression>
#include <QUrlQuery>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace kv {

DeepLinkingEnvironment::~DeepLinkingEnvironment() = default;

DeepLinkingManager::DeepLinkingManager(std::shared_ptr<DeepLinkingEnvironment> session) : m_session(std::move(session))
{
}

QString DeepLinkingManager::linkCoordinatorKey()
{
    return u"linkCoordinator"_s;
}

QString DeepLinkingManager::actionTypeKey()
{
    return u"action_type"_s;
}

QString DeepLinkingManager::longActionIdKey()
{
    return u"long_action_id"_s;
}

QString DeepLinkingManager::secondaryActionIdKey()
{
    return u"secondary_action_id"_s;
}

bool DeepLinkingManager::hasDeepLinkingSupport(const std::optional<QVariantMap> &payload)
{
    if (!payload)
        return false;
    const auto found = payload->constFind(actionTypeKey());
    // The end test has to come first, since found may not be dereferenced when the key is missing.
    // A value of another type or an empty text still passes here; moduleIdFrom turns these away.
    return found != payload->cend() && found->isValid() && !found->isNull();
}

bool DeepLinkingManager::moduleEnabled(AppModule module) const
{
    // When the session has no answer for a module, the module counts as disabled.
    return m_session->isModuleEnabled(module).value_or(false);
}

AppModule DeepLinkingManager::currentScheduleModule() const
{
    // The first enabled module wins, so with both newer ones enabled myScheduleNewUI is chosen.
    // mySchedule is returned without asking whether it is enabled, so the result is never
    // notDefined.
    if (moduleEnabled(AppModule::myScheduleNewUI))
        return AppModule::myScheduleNewUI;
    if (moduleEnabled(AppModule::myScheduleV1))
        return AppModule::myScheduleV1;
    return AppModule::mySchedule;
}

AppModule DeepLinkingManager::moduleIdFrom(const std::optional<QVariantMap> &payload) const
{
    // This also guards the dereferences of payload below: a true answer means that the optional
    // holds a map.
    if (!hasDeepLinkingSupport(payload))
        return AppModule::notDefined;
    const QVariant type = payload->value(actionTypeKey());
    // toString() would turn a number into text as well, so the stored type is checked before the
    // conversion.
    if (type.typeId() != QMetaType::QString)
        return AppModule::notDefined;
    // Each kind is named and there is no default, so a compiler that warns about missing
    // enumerators points out a kind added later. Without a case of its own, such a kind would end
    // at notDefined.
    switch (deepLinkingModuleFromRawValue(type.toString())) {
    case DeepLinkingModule::dailyLogCreated:
    case DeepLinkingModule::dailyLogReplied:
    case DeepLinkingModule::staffJournalCreated:
    case DeepLinkingModule::staffJournalReplied:
        return AppModule::storeLogs;
    case DeepLinkingModule::taskListOutOfTolerance:
    case DeepLinkingModule::taskListOverdue:
    case DeepLinkingModule::followUpOverdue:
    case DeepLinkingModule::followUpAssigned:
        return AppModule::taskList;
    case DeepLinkingModule::toDoAssigned:
    case DeepLinkingModule::toDoOverdue:
    case DeepLinkingModule::toDoReminder:
        return AppModule::toDo;
    case DeepLinkingModule::timeOffApproved:
    case DeepLinkingModule::timeOffDenied:
    case DeepLinkingModule::openPTORequest:
        return AppModule::timeOffAndRequests;
    case DeepLinkingModule::newMessage:
        return AppModule::messaging;
    case DeepLinkingModule::lateClockOut:
    case DeepLinkingModule::lateClockIn:
    case DeepLinkingModule::overtime:
        // Without the roster alert permission these kinds route nowhere, and transitionCoordinator
        // then returns nothing for them.
        if (m_session->hasRosterAlertPermission())
            return AppModule::roster;
        return AppModule::notDefined;
    case DeepLinkingModule::scheduleModified:
    case DeepLinkingModule::scheduleDeleted:
    case DeepLinkingModule::schedulePosted:
    case DeepLinkingModule::availableReleaseShiftMessage:
    case DeepLinkingModule::availableDirectReleaseShift:
    case DeepLinkingModule::availableAutomatedShiftMessage:
    case DeepLinkingModule::availableBulkOffersShiftMessage:
        return currentScheduleModule();
    case DeepLinkingModule::timeOffCreated:
        return moduleEnabled(AppModule::approvalsV1) ? AppModule::approvalsV1 : AppModule::approvals;
    case DeepLinkingModule::salesVarianceThreshold:
    case DeepLinkingModule::laborVarianceThreshold:
        return AppModule::intraDayTools;
    // A known kind can still lack a module: shiftRating ends the same way as an unknown text.
    case DeepLinkingModule::shiftRating:
    case DeepLinkingModule::moduleNotDefined:
        break;
    }
    return AppModule::notDefined;
}

// The stored type decides how the value is read. Types that are not listed, such as a bool, give
// no id instead of being converted to 0 or 1.
std::optional<std::int64_t> DeepLinkingManager::objectIdValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::ULongLong: {
        const auto unsignedValue = value.toULongLong();
        // Above the signed maximum the cast would wrap round: 9223372036854775808 would become a
        // negative id.
        if (unsignedValue > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return static_cast<std::int64_t>(unsignedValue);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Push payloads decoded from JSON carry every number as a double; an id is a whole number.
        const double number = value.toDouble();
        // The largest 64-bit value, 2^63 - 1, has no exact double and would round up to 2^63, so
        // the upper test is >= against 2^63. The lower one is a plain < because -2^63 itself fits.
        // The range is checked before the cast, which is undefined for a double outside it. For
        // example, 42.0 gives 42, while 42.5 gives none.
        constexpr double limit = 9223372036854775808.0; // 2^63
        if (!std::isfinite(number) || std::trunc(number) != number || number >= limit || number < -limit)
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    case QMetaType::QString: {
        // The anchors hold the whole text to the pattern, because toLongLong by itself ignores
        // surrounding whitespace: "+42" gives 42, but " 42" gives none.
        static const QRegularExpression whole(u"\\A[+-]?[0-9]+\\z"_s);
        const QString text = value.toString();
        if (!whole.match(text).hasMatch())
            return std::nullopt;
        bool ok = false;
        // The pattern sets no limit on the digits, so overflow is caught here:
        // "9223372036854775808" matches but leaves ok false.
        const qlonglong parsed = text.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return parsed;
    }
    default:
        return std::nullopt;
    }
}

// Unlike objectIdValue, this keeps fractions. Integers beyond 2^53 may lose their lowest digits on
// the way to a double.
std::optional<double> DeepLinkingManager::detailIdValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = value.toDouble();
        if (!std::isfinite(number))
            return std::nullopt;
        return number;
    }
    case QMetaType::QString: {
        static const QRegularExpression decimal(u"\\A[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\z"_s);
        const QString text = value.toString();
        if (!decimal.match(text).hasMatch())
            return std::nullopt;
        bool ok = false;
        const double parsed = text.toDouble(&ok);
        // A text such as "1e999" fits the pattern but is too large for a double, and is refused
        // here.
        if (!ok || !std::isfinite(parsed))
            return std::nullopt;
        return parsed;
    }
    default:
        return std::nullopt;
    }
}

std::optional<DeepLinkingTransitionCoordinator> DeepLinkingManager::transitionCoordinator(
    const std::optional<QVariantMap> &payload) const
{
    // A defined module implies that the payload is present, which the dereferences below rely on.
    const AppModule module = moduleIdFrom(payload);
    if (module == AppModule::notDefined)
        return std::nullopt;
    const QVariant type = payload->value(actionTypeKey());
    if (type.typeId() != QMetaType::QString)
        return std::nullopt;
    // An id that is missing or unreadable stays empty and does not drop the link: the coordinator
    // is still returned with its module and kind.
    return DeepLinkingTransitionCoordinator(module, deepLinkingModuleFromRawValue(type.toString()),
        objectIdValue(payload->value(longActionIdKey())), detailIdValue(payload->value(secondaryActionIdKey())));
}

std::optional<QVariantMap> DeepLinkingManager::parseWidgetOpenURL(const QUrl &url)
{
    // The URL class keeps hosts in lower case, so the widget's "deepLinking" is compared without case.
    if (!url.isValid() || url.scheme() != "kelvaro"_L1
        || url.host().compare("deepLinking"_L1, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Decoding the percent escapes here lets the value be compared with the server's texts as it
    // stands.
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // The empty test must precede first(), which needs a non-empty list. Items after the first are
    // dropped, so "action_type=New_Message&long_action_id=5" yields just the action type. Its
    // value is not checked here; an unknown one fails later in moduleIdFrom.
    if (items.isEmpty() || items.first().first != actionTypeKey())
        return std::nullopt;
    return QVariantMap{{actionTypeKey(), items.first().second}};
}

} // namespace kv
