#pragma once

#include "uicore/cells/contactactions.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

/**
 * A label over a value (a coworker's e-mail address, mobile or phone number, or a plain detail), in one
 * of four layouts; the contact layouts carry buttons that hand the value to the contact actions.
 */
class LabelTextDetailCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists fill their rows in C++")

    Q_PROPERTY(kv::LabelTextDetailCellModel::Layout layout READ layout CONSTANT)
    Q_PROPERTY(QString header READ header NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    /** The layout's buttons, leading to trailing, each a ContactButton. */
    Q_PROPERTY(QList<int> buttons READ buttonValues CONSTANT)

public:
    enum class Layout { Plain, Mail, Mobile, Phone };
    Q_ENUM(Layout)
    enum class ContactButton { Mail, Mobile, Phone, Sms };
    Q_ENUM(ContactButton)

    /** Without actions the buttons do nothing. */
    LabelTextDetailCellModel(Layout layout, std::shared_ptr<ContactActions> actions, QObject *parent = nullptr);
    ~LabelTextDetailCellModel() override;

    void configureCell(QString line1, QString line2);

    [[nodiscard]] Layout layout() const { return m_layout; }
    [[nodiscard]] QString header() const { return m_header; }
    [[nodiscard]] QString content() const { return m_content; }
    [[nodiscard]] QList<ContactButton> buttons() const;
    [[nodiscard]] QList<int> buttonValues() const;

    /**
     * A contact button was pressed: mail writes to the value, mobile and phone call it, the message
     * button texts it. A button the layout does not show, or an empty value, does nothing.
     */
    Q_INVOKABLE void buttonPressed(kv::LabelTextDetailCellModel::ContactButton button);
    /** The word on a contact button. */
    Q_INVOKABLE QString buttonTitle(kv::LabelTextDetailCellModel::ContactButton button) const;

Q_SIGNALS:
    void changed();

private:
    Layout m_layout;
    std::shared_ptr<ContactActions> m_actions;
    QString m_header;
    QString m_content;
};

} // namespace kv
