/*
 * Converts between the ClientItem stores this chooser holds and the ChooserItem entries its base
 * class deals in. Reading maps each store through toChooserItem(); writing looks the entry up
 * among the held stores, so the selection is kept as a full ClientItem. The two button methods run
 * the callables given at construction or set later.
 */
#include "login/forgot/authenticationmultistoreviewmodel.h"

#include "login/forgot/forgotflowtypes.h"

namespace kv {

AuthenticationMultistoreViewModel::AuthenticationMultistoreViewModel(QString navigationTitle,
    std::optional<QString> headerMessage, std::vector<ClientItem> displayChoices,
    std::optional<ClientItem> selectedChoice, QString actionTitle, std::function<void()> action,
    std::function<void()> cancelAction, QObject *parent)
    : ChooserViewModelProtocol(parent)
    , m_navigationTitle(std::move(navigationTitle))
    , m_headerMessage(std::move(headerMessage))
    , m_displayChoices(std::move(displayChoices))
    , m_selectedChoice(std::move(selectedChoice))
    , m_actionTitle(std::move(actionTitle))
    , m_action(std::move(action))
    , m_cancelAction(std::move(cancelAction))
{
}

AuthenticationMultistoreViewModel::~AuthenticationMultistoreViewModel() = default;

QList<ChooserItem> AuthenticationMultistoreViewModel::displayChoices() const
{
    QList<ChooserItem> items;
    items.reserve(qsizetype(m_displayChoices.size()));
    for (const auto &client : m_displayChoices)
        items.append(toChooserItem(client));
    return items;
}

std::optional<ChooserItem> AuthenticationMultistoreViewModel::selectedChoice() const
{
    if (!m_selectedChoice)
        return std::nullopt;
    return toChooserItem(*m_selectedChoice);
}

void AuthenticationMultistoreViewModel::setSelectedChoice(std::optional<ChooserItem> choice)
{
    // An empty choice clears the selection, while an entry that matches no store leaves the
    // previous selection as it was.
    if (!choice) {
        m_selectedChoice.reset();
        return;
    }
    // The entry stands for the store of its id; an id no store of the list has chooses nothing.
    for (const auto &client : m_displayChoices) {
        // Uses the same conversion as displayChoices(), so an entry taken from that list compares
        // like for like; the first match wins.
        if (toChooserItem(client) == *choice) {
            m_selectedChoice = client;
            return;
        }
    }
}

void AuthenticationMultistoreViewModel::cancelAction()
{
    // Calling an empty std::function throws std::bad_function_call, so without a callable the tap
    // does nothing.
    if (m_cancelAction)
        m_cancelAction();
}

void AuthenticationMultistoreViewModel::action()
{
    if (m_action)
        m_action();
}

} // namespace kv
