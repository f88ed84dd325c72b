#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QList>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace kv {

class FormModel;

/**
 * The request form's choice of the store's shifts: a switch per shift, on for those the request holds.
 * Done hands back the shifts switched on, in the store's order; with none on it says so and stays open.
 */
class RequestShiftChooserController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the request form makes its shift chooser")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")

    Q_PROPERTY(kv::FormModel *rows READ rows CONSTANT)

public:
    struct Shift {
        std::int64_t id = 0;
        QString name;
    };

    RequestShiftChooserController(
        const std::vector<Shift> &shifts, const std::vector<std::int64_t> &chosen, QObject *parent = nullptr);
    ~RequestShiftChooserController() override;

    [[nodiscard]] FormModel *rows() const { return m_rows; }
    /** The shifts switched on, in the store's order. */
    [[nodiscard]] QList<qint64> chosen() const;

    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void finished(const QList<qint64> &shiftIds);
    /** Done with every switch off. */
    void nothingChosen();
    void cancelled();

private:
    FormModel *m_rows;
};

} // namespace kv
