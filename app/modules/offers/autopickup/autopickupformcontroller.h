#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "autopickuprows.h"

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <qqmlregistration.h>

#include <array>
#include <optional>
#include <set>

namespace kv {

class AutoPickupViewModel;

/**
 * The create form of the auto pick-up and release module: the kind of rule, its day within the window of
 * the next thirty, the buffer (pick-ups only) and the store shifts it is for, each perhaps only after a
 * time of day. Done makes one rule per chosen shift and reloads the rules once after the last answer.
 */
class AutoPickupFormController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the auto pick-up module makes its form")

    Q_PROPERTY(bool formShown READ formShown NOTIFY formChanged)
    Q_PROPERTY(bool formPickup READ formPickup NOTIFY formChanged)
    Q_PROPERTY(QString formTitle READ formTitle NOTIFY formChanged)
    /** The header's two date lines: the first and the last day a rule may name. */
    Q_PROPERTY(QString earliestDateText READ earliestDateText NOTIFY formChanged)
    Q_PROPERTY(QString latestDateText READ latestDateText NOTIFY formChanged)
    /** Some shift applies only after a time: the chooser offers to reset them all. */
    Q_PROPERTY(bool hasShiftTimes READ hasShiftTimes NOTIFY formChanged)
    Q_PROPERTY(QString formDateText READ formDateText NOTIFY formChanged)
    Q_PROPERTY(QDateTime formDate READ formDateTime NOTIFY formChanged)
    Q_PROPERTY(QDateTime earliestDate READ earliestDateTime NOTIFY formChanged)
    Q_PROPERTY(QDateTime latestDate READ latestDateTime NOTIFY formChanged)
    Q_PROPERTY(QStringList bufferNames READ bufferNames CONSTANT)
    Q_PROPERTY(int formBufferIndex READ formBufferIndex NOTIFY formChanged)
    Q_PROPERTY(QString formBufferText READ formBufferText NOTIFY formChanged)
    Q_PROPERTY(QString formShiftsText READ formShiftsText NOTIFY formChanged)
    Q_PROPERTY(QAbstractItemModel *shiftChoices READ shiftChoices CONSTANT)
    /** The creations of one Done. */
    Q_PROPERTY(kv::ScreenRequest *saveRequest READ saveRequest CONSTANT)

public:
    /** The buffer choices: the string-table key shown and the hours. */
    struct BufferOption {
        const char *name;
        int hours;
    };
    static const std::array<BufferOption, 11> &bufferOptions();

    explicit AutoPickupFormController(AutoPickupViewModel *module);
    ~AutoPickupFormController() override;

    [[nodiscard]] bool formShown() const { return m_form.has_value(); }
    [[nodiscard]] bool formPickup() const { return m_form && m_form->pickup; }
    [[nodiscard]] QString formTitle() const;
    [[nodiscard]] QString earliestDateText() const;
    [[nodiscard]] QString latestDateText() const;
    [[nodiscard]] bool hasShiftTimes() const { return m_form && !m_form->specials.isEmpty(); }
    [[nodiscard]] QString formDateText() const;
    [[nodiscard]] QDateTime formDateTime() const;
    [[nodiscard]] QDateTime earliestDateTime() const;
    [[nodiscard]] QDateTime latestDateTime() const;
    [[nodiscard]] QStringList bufferNames() const;
    [[nodiscard]] int formBufferIndex() const;
    [[nodiscard]] QString formBufferText() const;
    [[nodiscard]] QString formShiftsText() const;
    [[nodiscard]] QAbstractItemModel *shiftChoices() { return &m_choices; }
    [[nodiscard]] const GadgetListModel<AutoPickupShiftChoice> &choiceRows() const { return m_choices; }
    [[nodiscard]] ScreenRequest *saveRequest() { return &m_save; }

    /** The form for pick-up rules (buffer 2) or release rules (buffer 0), on `day` or today. */
    void open(bool pickup, std::optional<QDate> day);
    Q_INVOKABLE void setFormDate(const QDateTime &picked);
    Q_INVOKABLE void setFormBuffer(int index);
    /** Chooses or drops a shift; the last chosen one stays. */
    Q_INVOKABLE void toggleShift(int index);
    /** The shift then applies only after that time of day. */
    Q_INVOKABLE void setShiftAfter(int index, int hour, int minute);
    Q_INVOKABLE void resetShiftTimes();
    /** The form goes without a rule; with `backToMenu` (its Cancel) a tablet's create menu shows again. */
    Q_INVOKABLE void cancelCreate(bool backToMenu = false);
    Q_INVOKABLE void saveCreate();

    /** What the form would send: the chosen keys and their times. */
    [[nodiscard]] std::set<QString> formShiftIds() const;
    [[nodiscard]] QMap<QString, QString> formSpecials() const;
    [[nodiscard]] QDate formDate() const { return m_form ? m_form->date : QDate(); }
    [[nodiscard]] int formBufferHours() const { return m_form ? m_form->bufferHours : 0; }

Q_SIGNALS:
    void formChanged();
    /** The creations of one Done have all answered; how many the server took. */
    void writeFinished(int taken);

private:
    struct Form {
        bool pickup = true;
        QDate date;
        int bufferHours = 0;
        QSet<QString> shiftIds;
        QMap<QString, QString> specials;
    };

    void rebuildChoices();
    /** The form goes; the calendar day it was opened for is no longer marked. */
    void close();

    AutoPickupViewModel *m_module;
    GadgetListModel<AutoPickupShiftChoice> m_choices;
    std::optional<Form> m_form;
    ScreenRequest m_save;
};

} // namespace kv
