/*
 * Wraps a PickerSheetModel in a screen: configure fills the model and stores the completion, and
 * the model's Done and Cancel lead to the completion or to dismissRequested.
 */
#include "uicore/editors/kvpickerviewcontroller.h"

#include "uicomponents/pickers/pickersheetmodel.h"

namespace kv {

KVPickerViewController::KVPickerViewController(QObject *parent)
    : kv::ViewController(parent), m_picker(new PickerSheetModel(this))
{
    m_picker->setPresented(true);
    // The completion is looked up at the tap, so this one connection serves each later configure.
    // Done does not emit dismissRequested.
    connect(m_picker, &PickerSheetModel::doneTapped, this, [this] {
        if (m_completion)
            m_completion(m_picker->selectedOption());
    });
    connect(m_picker, &PickerSheetModel::cancelTapped, this, &KVPickerViewController::dismissRequested);
}

KVPickerViewController::~KVPickerViewController() = default;

void KVPickerViewController::configure(const QString &title, const QStringList &options,
    std::optional<QString> selected, std::function<void(std::optional<QString>)> completion)
{
    m_title = title;
    m_picker->setOptions(options);
    m_picker->setSelectedOption(std::move(selected));
    m_completion = std::move(completion);
    Q_EMIT pickerChanged();
}

} // namespace kv
