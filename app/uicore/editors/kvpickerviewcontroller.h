#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

class PickerSheetModel;

/**
 * A screen holding one wheel of texts over the kit's picker panel: Done answers the text the wheel rests
 * on (none when it never turned and nothing was chosen before), Cancel closes without an answer.
 */
class KVPickerViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("configured by the screen that opens it")
    Q_MOC_INCLUDE("uicomponents/pickers/pickersheetmodel.h")

    Q_PROPERTY(QString navTitle READ navTitle NOTIFY pickerChanged)
    Q_PROPERTY(kv::PickerSheetModel *pickerView READ pickerView CONSTANT)

public:
    explicit KVPickerViewController(QObject *parent = nullptr);
    ~KVPickerViewController() override;

    void configure(const QString &title, const QStringList &options, std::optional<QString> selected,
        std::function<void(std::optional<QString>)> completion);

    [[nodiscard]] QString navTitle() const { return m_title; }
    [[nodiscard]] PickerSheetModel *pickerView() const { return m_picker; }

Q_SIGNALS:
    void pickerChanged();
    /** Cancel: close the screen. */
    void dismissRequested();

private:
    QString m_title;
    PickerSheetModel *m_picker = nullptr;
    std::function<void(std::optional<QString>)> m_completion;
};

} // namespace kv
