#pragma once

#include "eventspagecontext.h"

#include "foundation/qmlid.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * One event's detail, as a phone's sheet or beside a tablet's list: its title, the all-day mark, its start
 * and end, its description; edit and delete for those allowed. The list chooses the event shown; Edit asks
 * the list to open the form on it; a delete the server took empties the detail and tells the list.
 */
class EventsDetailViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the events list makes its detail")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")

    Q_PROPERTY(bool canEdit READ canEdit CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    Q_PROPERTY(QString detailId READ detailId NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    /** The day the event is listed under, as a tablet's detail is titled ("Sat, Jan 2 - Today"). */
    Q_PROPERTY(QString detailDayTitle READ detailDayTitle NOTIFY detailChanged)
    Q_PROPERTY(QString detailDescription READ detailDescription NOTIFY detailChanged)
    Q_PROPERTY(bool detailAllDay READ detailAllDay NOTIFY detailChanged)
    Q_PROPERTY(QString detailStart READ detailStart NOTIFY detailChanged)
    Q_PROPERTY(QString detailEnd READ detailEnd NOTIFY detailChanged)
    /** The start's and end's lines in two parts, the "Starts: " drawn light and the moment dark. */
    Q_PROPERTY(QStringList detailStartParts READ detailStartParts NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailEndParts READ detailEndParts NOTIFY detailChanged)
    Q_PROPERTY(bool detailLocked READ detailLocked NOTIFY detailChanged)
    Q_PROPERTY(bool canEditDetail READ canEditDetail NOTIFY detailChanged)
    Q_PROPERTY(bool canDeleteDetail READ canDeleteDetail NOTIFY detailChanged)

public:
    explicit EventsDetailViewModel(EventsPageContext context, QObject *parent = nullptr);
    ~EventsDetailViewModel() override;

    /** Shows the event (the list's choice), titled with the day it is listed under. */
    void show(const events::Event &event, const QString &dayTitle = {});

    [[nodiscard]] bool canEdit() const { return m_context.mayEdit(); }
    [[nodiscard]] ScreenRequest *writeRequest() const { return m_context.write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_context.alerts; }
    [[nodiscard]] bool detailShown() const { return m_detail.has_value(); }
    /** The id of the event shown (empty for none), for the tablet's list to mark its row. */
    [[nodiscard]] QString detailId() const
    {
        return m_detail ? qmlid::text(std::int64_t(m_detail->eventID)) : QString();
    }
    [[nodiscard]] const std::optional<events::Event> &detailEvent() const { return m_detail; }
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] const QString &detailDayTitle() const { return m_dayTitle; }
    [[nodiscard]] QString detailDescription() const;
    [[nodiscard]] bool detailAllDay() const { return m_detail && m_detail->allDay; }
    [[nodiscard]] QString detailStart() const;
    [[nodiscard]] QString detailEnd() const;
    [[nodiscard]] QStringList detailStartParts() const;
    [[nodiscard]] QStringList detailEndParts() const;
    [[nodiscard]] bool detailLocked() const { return m_detail && !m_detail->editable; }
    /** Editable, allowed, and not filed under a day already over. */
    [[nodiscard]] bool canEditDetail() const;
    [[nodiscard]] bool canDeleteDetail() const;

    Q_INVOKABLE void closeDetail();
    /** Asks the list to open the form on the event shown. */
    Q_INVOKABLE void openEdit();
    /** Asks before deleting the event shown; the sheet's delete sends it. */
    Q_INVOKABLE void askDeleteDetail();
    void deleteDetail();

Q_SIGNALS:
    void detailChanged();
    /** Edit was tapped on an event that may change: the list opens the form on `detailEvent()`. */
    void editRequested();
    /** The server took the delete; the detail is empty. */
    void deleted();

private:
    /** The prefix part ("Starts: ") and the moment; empty without the moment. */
    [[nodiscard]] QStringList detailLine(const QString &prefix, const std::optional<Instant> &instant) const;

    EventsPageContext m_context;
    std::optional<events::Event> m_detail;
    QString m_dayTitle;
};

} // namespace kv
