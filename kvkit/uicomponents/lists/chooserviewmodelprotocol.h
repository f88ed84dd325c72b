#pragma once

#include "uicomponents/lists/chooseritem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The model behind ChooserView: a single choice among its entries, confirmed or cancelled with the two
 * bar buttons. The view writes only the selection; neither button passes a value (the model reads its own
 * selection) and the view never closes itself: closing is the model's business inside the two actions.
 * A model announces every change through changed().
 */
class ChooserViewModelProtocol : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a chooser's model is one of its implementations")

    Q_PROPERTY(QString navigationTitle READ navigationTitle NOTIFY changed)
    Q_PROPERTY(QString headerMessage READ headerMessageText NOTIFY changed)
    Q_PROPERTY(QString actionTitle READ actionTitle NOTIFY changed)

public:
    ~ChooserViewModelProtocol() override;

    /** Shown as it is. */
    [[nodiscard]] virtual QString navigationTitle() const = 0;
    /** Shown above the list when present and not empty. */
    [[nodiscard]] virtual std::optional<QString> headerMessage() const = 0;
    [[nodiscard]] virtual QList<ChooserItem> displayChoices() const = 0;
    [[nodiscard]] virtual std::optional<ChooserItem> selectedChoice() const = 0;
    virtual void setSelectedChoice(std::optional<ChooserItem> choice) = 0;
    /** The confirming button's title, shown as it is. */
    [[nodiscard]] virtual QString actionTitle() const = 0;
    /** "Cancel" was tapped. */
    Q_INVOKABLE virtual void cancelAction() = 0;
    /** The confirming button was tapped. */
    Q_INVOKABLE virtual void action() = 0;

    [[nodiscard]] QString headerMessageText() const { return headerMessage().value_or(QString()); }

Q_SIGNALS:
    void changed();

protected:
    explicit ChooserViewModelProtocol(QObject *parent = nullptr);
};

} // namespace kv
