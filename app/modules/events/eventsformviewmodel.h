#pragma once

#include "eventspagecontext.h"

#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

class CommonTextEditorViewController;
class KVDatePickerViewController;

/**
 * The form that creates an event or changes one: title, description, the all-day switch and the start and
 * end, each chosen on the store's days and hours. It closes once the server took the save and tells the
 * list; a refused save shows its error and keeps what the user entered.
 */
class EventsFormViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the events list makes its form")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")
    Q_MOC_INCLUDE("uicore/choosers/kvchooserviewcontroller.h")

    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool formShown READ formShown NOTIFY formChanged)
    Q_PROPERTY(bool formIsEdit READ formIsEdit NOTIFY formChanged)
    Q_PROPERTY(QString formTitle READ formTitle WRITE setFormTitle NOTIFY formChanged)
    Q_PROPERTY(QString formDescription READ formDescription WRITE setFormDescription NOTIFY formChanged)
    Q_PROPERTY(bool formAllDay READ formAllDay WRITE setFormAllDay NOTIFY formChanged)
    /** The all-day row's line beside its switch: "All Day On" or "All Day Off". */
    Q_PROPERTY(QString formAllDayText READ formAllDayText NOTIFY formChanged)
    Q_PROPERTY(QString formStartText READ formStartText NOTIFY formChanged)
    Q_PROPERTY(QString formEndText READ formEndText NOTIFY formChanged)
    Q_PROPERTY(bool formCanSave READ formCanSave NOTIFY formChanged)
    /** The day (and, unless all day, time) chooser of the form's start or end while it is open. */
    Q_PROPERTY(kv::KVDatePickerViewController *datePicker READ datePicker NOTIFY datePickerChanged)
    /** The description's text editor while it is open. */
    Q_PROPERTY(kv::CommonTextEditorViewController *textEditor READ textEditor NOTIFY datePickerChanged)

public:
    /** Longest title the form takes. */
    static constexpr int maximumTitleLength = 100;
    static constexpr int maximumDescriptionLength = 1000;

    explicit EventsFormViewModel(EventsPageContext context, QObject *parent = nullptr);
    ~EventsFormViewModel() override;

    /** A new event from now, an hour long. */
    void openCreate();
    /** A change of `event`. */
    void openEdit(const events::Event &event);

    [[nodiscard]] ScreenRequest *writeRequest() const { return m_context.write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_context.alerts; }
    [[nodiscard]] bool formShown() const { return m_form.has_value(); }
    [[nodiscard]] bool formIsEdit() const { return m_form && m_form->eventID != 0; }
    [[nodiscard]] QString formTitle() const;
    void setFormTitle(const QString &title);
    [[nodiscard]] QString formDescription() const;
    void setFormDescription(const QString &description);
    [[nodiscard]] bool formAllDay() const { return m_form && m_form->allDay; }
    [[nodiscard]] QString formAllDayText() const;
    /** The all-day switch: a change of an event moves both ends to the time of day now. */
    void setFormAllDay(bool allDay);
    [[nodiscard]] QString formStartText() const;
    [[nodiscard]] QString formEndText() const;
    [[nodiscard]] bool formCanSave() const;
    [[nodiscard]] const std::optional<events::Event> &formEvent() const { return m_form; }
    /** A new start; an end before it moves to an hour after it. */
    void setFormStart(Instant start);
    /** A new end; a start after it moves to it. */
    void setFormEnd(Instant end);
    [[nodiscard]] KVDatePickerViewController *datePicker() const { return m_datePicker; }
    [[nodiscard]] CommonTextEditorViewController *textEditor() const { return m_textEditor; }

    Q_INVOKABLE void cancelForm();
    /** Sends the form; it closes once the server took it. */
    Q_INVOKABLE void saveForm();
    /** The start's or the end's row: the day and time chooser (the day alone for an all-day event). */
    Q_INVOKABLE void openStartPicker();
    Q_INVOKABLE void openEndPicker();
    /** The description's row: the text editor, up to 1,000 characters. */
    Q_INVOKABLE void openDescriptionEditor();

Q_SIGNALS:
    void formChanged();
    void datePickerChanged();
    /** The server took the save; `edited` for a change of an existing event. */
    void saved(bool edited);
    /** The form closed unsaved; `edited` for a change of an existing event. */
    void cancelled(bool edited);

private:
    [[nodiscard]] QString formDateText(const std::optional<Instant> &instant) const;
    void openPicker(bool end);
    void closePicker();

    EventsPageContext m_context;
    std::optional<events::Event> m_form;
    KVDatePickerViewController *m_datePicker = nullptr;
    CommonTextEditorViewController *m_textEditor = nullptr;
};

} // namespace kv
