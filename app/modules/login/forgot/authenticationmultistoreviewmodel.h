/*
 * Declares a store chooser with two faces over the same members. The overrides serve the generic
 * chooser interface with ChooserItem values, while stores(), selectedStore() and the matching
 * setters handle the ClientItem values themselves. Nothing ties the list to the selection: each
 * setter replaces one member and leaves the rest alone.
 */
#pragma once

#include "dto/util/clientitem.h"
#include "uicomponents/lists/chooserviewmodelprotocol.h"

#include <functional>
#include <optional>
#include <vector>

namespace kv {

/**
 * A chooser of stores that only keeps what it is given. Its values are plain stored values: changing one
 * announces nothing, as the recovery flows' own store choice never needs it to.
 */
class AuthenticationMultistoreViewModel final : public ChooserViewModelProtocol {
    Q_OBJECT

public:
    AuthenticationMultistoreViewModel(QString navigationTitle, std::optional<QString> headerMessage,
        std::vector<ClientItem> displayChoices, std::optional<ClientItem> selectedChoice, QString actionTitle,
        std::function<void()> action, std::function<void()> cancelAction, QObject *parent = nullptr);
    ~AuthenticationMultistoreViewModel() override;

    [[nodiscard]] QString navigationTitle() const override { return m_navigationTitle; }
    [[nodiscard]] std::optional<QString> headerMessage() const override { return m_headerMessage; }
    [[nodiscard]] QList<ChooserItem> displayChoices() const override;
    [[nodiscard]] std::optional<ChooserItem> selectedChoice() const override;
    void setSelectedChoice(std::optional<ChooserItem> choice) override;
    [[nodiscard]] QString actionTitle() const override { return m_actionTitle; }
    void cancelAction() override;
    void action() override;

    // Refers to the member itself, so setDisplayChoices() invalidates references and iterators
    // taken into the list.
    [[nodiscard]] const std::vector<ClientItem> &stores() const { return m_displayChoices; }
    [[nodiscard]] const std::optional<ClientItem> &selectedStore() const { return m_selectedChoice; }
    void setNavigationTitle(QString title) { m_navigationTitle = std::move(title); }
    void setHeaderMessage(std::optional<QString> message) { m_headerMessage = std::move(message); }
    // Replacing the list does not recheck the selection: a store chosen earlier stays selected
    // even when the new list lacks it.
    void setDisplayChoices(std::vector<ClientItem> choices) { m_displayChoices = std::move(choices); }
    // Stored as given, without the look-up in the list that setSelectedChoice() makes.
    void setSelectedStore(std::optional<ClientItem> choice) { m_selectedChoice = std::move(choice); }
    void setActionTitle(QString title) { m_actionTitle = std::move(title); }
    void setAction(std::function<void()> action) { m_action = std::move(action); }
    void setCancelAction(std::function<void()> cancelAction) { m_cancelAction = std::move(cancelAction); }

private:
    QString m_navigationTitle;
    std::optional<QString> m_headerMessage;
    std::vector<ClientItem> m_displayChoices;
    std::optional<ClientItem> m_selectedChoice;
    QString m_actionTitle;
    // May be empty; action() tests it before the call.
    std::function<void()> m_action;
    std::function<void()> m_cancelAction;
};

} // namespace kv
