#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "foundation/instant.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace kv {

class CommonTextEditorViewController;
class FormModel;
class KVDatePickerViewController;
class RequestShiftChooserController;
class RequestsDelegateImpl;

/** What the calendar's request screens hand back to the calendar. */
class RequestsCalendarCRUDDelegate {
public:
    virtual ~RequestsCalendarCRUDDelegate();
    /** `requestType` "0" a request off, "1" a request to work. */
    virtual void createCRUDRequestType(
        QString requestType, Instant startsDate, Instant endsDate, std::set<std::int64_t> clientShifts, QString reason)
        = 0;
    virtual void cancelCRUDRequest() = 0;
    virtual void updateCRUDRequestID(std::int64_t requestId, QString reason) = 0;
    virtual void deleteCRUDRequestID(std::int64_t requestId) = 0;
};

/**
 * A new request off or to work from the calendar: its days (from the pressed day, or the first
 * requestable one), the store's shifts it covers (every one at first, never none) and a reason of at
 * most 126 characters. Done hands them to the calendar once.
 */
class RequestsCalendarCreateRequestViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the requests calendar opens it")
    Q_MOC_INCLUDE("uicore/forms/formmodel.h")
    Q_MOC_INCLUDE("uicore/choosers/kvchooserviewcontroller.h")
    Q_MOC_INCLUDE("uicore/choosers/kvdatepickerviewcontroller.h")
    Q_MOC_INCLUDE("requestshiftchoosercontroller.h")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString earliestText READ earliestText CONSTANT)
    Q_PROPERTY(QString deadlineText READ deadlineText CONSTANT)
    /** The two texts' key parts with their ": ", and their dates, drawn in colours of their own. */
    Q_PROPERTY(QString earliestCaption READ earliestCaption CONSTANT)
    Q_PROPERTY(QString earliestValue READ earliestValue CONSTANT)
    Q_PROPERTY(QString deadlineCaption READ deadlineCaption CONSTANT)
    Q_PROPERTY(QString deadlineValue READ deadlineValue CONSTANT)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::KVDatePickerViewController *datePicker READ datePicker NOTIFY choosersChanged)
    Q_PROPERTY(kv::CommonTextEditorViewController *textEditor READ textEditor NOTIFY choosersChanged)
    /** The shift editor's own controller: each flip applies at once, the last shift on stays on. */
    Q_PROPERTY(kv::RequestShiftChooserController *shiftChooser READ shiftChooser NOTIFY choosersChanged)

public:
    static constexpr int reasonLimit = 126;

    struct Setup {
        RequestsCalendarCRUDDelegate *delegate = nullptr; ///< outlives the screen
        const RequestsDelegateImpl *requestsDelegate = nullptr; ///< outlives the screen
        QString requestType; ///< "0" or "1"
        QString title;
        std::optional<Instant> day; ///< the pressed day
        QString storeTimeZoneName; ///< the zone of the calendar's days, in which every day here is read
        std::optional<Instant> earliest; ///< the first requestable day
        std::optional<Instant> latest;
        QString earliestCaption; ///< the key part and ": "
        QString earliestValue;
        QString deadlineCaption;
        QString deadlineValue;
        /** Records that the screen was viewed, by its name; none records nothing. */
        std::function<void(const QString &)> trackScreen;
    };

    explicit RequestsCalendarCreateRequestViewController(Setup setup, QObject *parent = nullptr);
    ~RequestsCalendarCreateRequestViewController() override;

    [[nodiscard]] QString title() const { return m_setup.title; }
    [[nodiscard]] QString earliestText() const { return m_setup.earliestCaption + m_setup.earliestValue; }
    [[nodiscard]] QString deadlineText() const { return m_setup.deadlineCaption + m_setup.deadlineValue; }
    [[nodiscard]] QString earliestCaption() const { return m_setup.earliestCaption; }
    [[nodiscard]] QString earliestValue() const { return m_setup.earliestValue; }
    [[nodiscard]] QString deadlineCaption() const { return m_setup.deadlineCaption; }
    [[nodiscard]] QString deadlineValue() const { return m_setup.deadlineValue; }
    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] KVDatePickerViewController *datePicker() const;
    [[nodiscard]] CommonTextEditorViewController *textEditor() const;
    [[nodiscard]] RequestShiftChooserController *shiftChooser() const;
    [[nodiscard]] std::optional<Instant> startsDate() const { return m_starts; }
    [[nodiscard]] std::optional<Instant> endsDate() const { return m_ends; }
    [[nodiscard]] const std::set<std::int64_t> &clientShiftIDs() const { return m_shifts; }

    /** Row 1 (start) or 2 (end) took a day; the other follows so the start never passes the end. */
    void chooseDate(int row, Instant date);
    void setReason(const QString &reason);

    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void closeChooser();

Q_SIGNALS:
    void choosersChanged();

private:
    void rebuild();
    void rowTapped(const QString &key);

    Setup m_setup;
    AlertPresenter m_alerts;
    FormModel *m_form;
    std::optional<Instant> m_starts;
    std::optional<Instant> m_ends;
    std::set<std::int64_t> m_shifts;
    QString m_reason;
    bool m_sent = false;
    QPointer<KVDatePickerViewController> m_datePicker;
    QPointer<CommonTextEditorViewController> m_textEditor;
    QPointer<RequestShiftChooserController> m_shiftChooser;
};

/** One request of the calendar: its day, shifts and reason; the reason can change and the request go. */
class RequestsCalendarReadRequestViewController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the requests calendar opens it")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(kv::FormModel *form READ form CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::CommonTextEditorViewController *textEditor READ textEditor NOTIFY choosersChanged)

public:
    struct Setup {
        RequestsCalendarCRUDDelegate *delegate = nullptr; ///< outlives the screen
        std::int64_t requestID = 0;
        QString requestType; ///< "0" or "1"
        QString title;
        /** The title of the reason's editor: the store's term for the kind of request. */
        QString editTitle;
        /** Records that the reason's editor was viewed, by its name; none records nothing. */
        std::function<void(const QString &)> trackScreen;
        QString date;
        QString shifts;
        QString reason;
    };

    explicit RequestsCalendarReadRequestViewController(Setup setup, QObject *parent = nullptr);
    ~RequestsCalendarReadRequestViewController() override;

    [[nodiscard]] QString title() const { return m_setup.title; }
    [[nodiscard]] FormModel *form() const { return m_form; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] CommonTextEditorViewController *textEditor() const;

    /** Asks "Are you sure you want to delete this item?"; only its destructive answer deletes. */
    Q_INVOKABLE void deleteRequest();
    Q_INVOKABLE void close();
    Q_INVOKABLE void closeChooser();

Q_SIGNALS:
    void choosersChanged();

private:
    void rebuild();

    Setup m_setup;
    AlertPresenter m_alerts;
    FormModel *m_form;
    QPointer<CommonTextEditorViewController> m_textEditor;
};

} // namespace kv
