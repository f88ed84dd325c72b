/*
 * Maps each kind of empty list to its texts, illustration and optional action title through static
 * lookups that need no instance. An instance adds only the current kind and whether the screen
 * handles the action. The instance getters derive everything from those two, so nothing is cached
 * and one signal covers every property.
 */
#include "uicomponents/placeholders/emptystateviewmodel.h"

#include "uicomponents/theme/image.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// The English text is itself the key, and Qt gives the key back when it finds no translation.
// Rewording a text here therefore also changes the key its translations are found under.
QString localizedEmptyState(const char *key)
{
    return QCoreApplication::translate("Localizable", key);
}

} // namespace

EmptyStateViewModel::EmptyStateViewModel(QObject *parent) : QObject(parent)
{
}

EmptyStateViewModel::~EmptyStateViewModel() = default;

std::optional<EmptyStateViewModel::EmptyStateViewType> EmptyStateViewModel::fromRaw(int raw)
{
    // The upper bound is the last enumerator, so 4 gives AutoPickup while -1 and 5 give none. A
    // kind added after AutoPickup has to move this bound as well.
    if (raw < 0 || raw > int(EmptyStateViewType::AutoPickup))
        return std::nullopt;
    return static_cast<EmptyStateViewType>(raw);
}

QString EmptyStateViewModel::title(EmptyStateViewType type)
{
    switch (type) {
    case EmptyStateViewType::Messages:
        // The wave follows the looked-up text; it is not part of the key.
        return localizedEmptyState("Say hi") + u" \U0001F44B"_s;
    case EmptyStateViewType::Approvals:
        return localizedEmptyState("All caught up!");
    case EmptyStateViewType::Shifts:
        return localizedEmptyState("No shifts scheduled");
    case EmptyStateViewType::Requests:
        return localizedEmptyState("Your requests start here!");
    case EmptyStateViewType::AutoPickup:
        return localizedEmptyState("Your schedule, your way!");
    }
    // Reached only by a value outside the enumerators, such as one cast from an unchecked integer.
    // The switch has no default, so compilers that check enum switches can point out a kind left
    // without a case.
    return {};
}

QString EmptyStateViewModel::message(EmptyStateViewType type)
{
    switch (type) {
    case EmptyStateViewType::Messages:
        return localizedEmptyState("Connect with teammates, share smiles, and build bridges.");
    case EmptyStateViewType::Approvals:
        return localizedEmptyState("No more approval requests, take a moment to celebrate.");
    case EmptyStateViewType::Shifts:
        return localizedEmptyState("Stay tuned for upcoming shifts.");
    case EmptyStateViewType::Requests:
        return localizedEmptyState(
            "Enjoy an easier work-life balance by making Time Off requests or asking for extra hours to work.");
    case EmptyStateViewType::AutoPickup:
        return localizedEmptyState("Easily pick up or release shifts by creating automatic requests.");
    }
    return {};
}

std::optional<QString> EmptyStateViewModel::buttonTitle(EmptyStateViewType type)
{
    switch (type) {
    case EmptyStateViewType::Messages:
        return localizedEmptyState("New message");
    case EmptyStateViewType::Requests:
    case EmptyStateViewType::AutoPickup:
        return localizedEmptyState("Create request");
    // These kinds offer no action. None, rather than an empty text, is what showsButton() tests
    // for.
    case EmptyStateViewType::Approvals:
    case EmptyStateViewType::Shifts:
        return std::nullopt;
    }
    return std::nullopt;
}

QUrl EmptyStateViewModel::illustration(EmptyStateViewType type)
{
    switch (type) {
    case EmptyStateViewType::Messages:
        return Image::url(Image::KVSymbol::sendingReceivingMessages);
    case EmptyStateViewType::Approvals:
        return Image::url(Image::KVSymbol::emptyState);
    case EmptyStateViewType::Shifts:
        return Image::url(Image::KVSymbol::timeManagement);
    case EmptyStateViewType::Requests:
        return Image::url(Image::KVSymbol::workLifeBalance);
    case EmptyStateViewType::AutoPickup:
        return Image::url(Image::KVSymbol::personalAssistant);
    }
    return {};
}

void EmptyStateViewModel::setViewType(EmptyStateViewType type)
{
    if (m_viewType == type)
        return;
    m_viewType = type;
    // Title, message, button and illustration all follow the kind, so this signal makes bindings
    // read each of them again.
    Q_EMIT changed();
}

void EmptyStateViewModel::setHasButtonHandler(bool has)
{
    if (m_hasButtonHandler == has)
        return;
    m_hasButtonHandler = has;
    Q_EMIT changed();
}

bool EmptyStateViewModel::showsButton() const
{
    // Both halves are needed: Shifts with a handler shows no button, nor does Messages without
    // one. The handler flag starts off, so a screen must turn it on.
    return m_hasButtonHandler && buttonTitle(m_viewType).has_value();
}

} // namespace kv
