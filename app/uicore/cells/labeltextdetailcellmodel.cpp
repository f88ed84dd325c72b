/*
 * Stores a label and a value, and lets the layout given at construction decide which buttons
 * exist. Both the list that QML reads and the check on a press come from buttons(), so a new
 * layout needs its buttons named only there.
 */
#include "uicore/cells/labeltextdetailcellmodel.h"

#include <QCoreApplication>

namespace kv {

LabelTextDetailCellModel::LabelTextDetailCellModel(
    Layout layout, std::shared_ptr<ContactActions> actions, QObject *parent)
    : QObject(parent), m_layout(layout), m_actions(std::move(actions))
{
}

LabelTextDetailCellModel::~LabelTextDetailCellModel() = default;

void LabelTextDetailCellModel::configureCell(QString line1, QString line2)
{
    m_header = std::move(line1);
    m_content = std::move(line2);
    Q_EMIT changed();
}

QList<LabelTextDetailCellModel::ContactButton> LabelTextDetailCellModel::buttons() const
{
    switch (m_layout) {
    case Layout::Plain:
        return {};
    case Layout::Mail:
        return {ContactButton::Mail};
    case Layout::Mobile:
        return {ContactButton::Sms, ContactButton::Mobile};
    case Layout::Phone:
        return {ContactButton::Phone};
    }
    // Reached only by a value outside the enum; such a layout has no buttons.
    return {};
}

QList<int> LabelTextDetailCellModel::buttonValues() const
{
    // Plain numbers for QML, in display order: the Mobile layout gives Sms, Mobile, which is 3, 1.
    QList<int> values;
    for (const ContactButton button : buttons())
        values.append(static_cast<int>(button));
    return values;
}

QString LabelTextDetailCellModel::buttonTitle(ContactButton button) const
{
    switch (button) {
    case ContactButton::Mail:
        return QCoreApplication::translate("Localizable", "Email");
    case ContactButton::Sms:
        return QCoreApplication::translate("Localizable", "Text");
    case ContactButton::Mobile:
    case ContactButton::Phone:
        break;
    }
    return QCoreApplication::translate("Localizable", "Call");
}

void LabelTextDetailCellModel::buttonPressed(ContactButton button)
{
    if (!buttons().contains(button))
        return;
    // The actions treat an absent text as nothing to do; an empty label is the same as none.
    const std::optional<QString> value = m_content.trimmed().isEmpty() ? std::nullopt : std::optional(m_content);
    // Trimming only decides whether the value is blank: three spaces stop here, while " 555 " is
    // handed on with its spaces.
    if (!value || !m_actions)
        return;
    // The last branch serves both Mobile and Phone, since buttons() has already ruled out anything
    // the layout lacks.
    if (button == ContactButton::Mail)
        m_actions->sendEmail(value);
    else if (button == ContactButton::Sms)
        m_actions->sendSms(value);
    else
        m_actions->callPhone(value);
}

} // namespace kv
