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
 * A choice of the store's shifts: a switch per shift, on for those the request holds. The request form
 * takes it on Done: it hands back the shifts switched on, in the store's order; with none on it says so
 * and stays open. The calendar's new request takes each flip at once, and its last shift on cannot be
 * switched off; Done only closes it.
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

    enum class Mode {
        /** The choice is handed back on Done. */
        onDone,
        /** Each flip is handed back as it happens; one shift always stays on. */
        eachFlip,
    };

    RequestShiftChooserController(
        const std::vector<Shift> &shifts, const std::vector<std::int64_t> &chosen, QObject *parent = nullptr);
    RequestShiftChooserController(const std::vector<Shift> &shifts, const std::vector<std::int64_t> &chosen, Mode mode,
        QObject *parent = nullptr);
    ~RequestShiftChooserController() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] FormModel *rows() const { return m_rows; }
    /** The shifts switched on, in the store's order. */
    [[nodiscard]] QList<qint64> chosen() const;

    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void finished(const QList<qint64> &shiftIds);
    /** A flip taken at once (each-flip mode only): the shifts now on. */
    void changed(const QList<qint64> &shiftIds);
    /** Done with every switch off. */
    void nothingChosen();
    void cancelled();

private:
    void flip(const QString &key, bool on);

    Mode m_mode;
    FormModel *m_rows;
};

} // namespace kv
