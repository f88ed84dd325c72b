#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "models/autopickupparser.h"

#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <optional>

namespace kv {

class AlertPresenter;
class ScreenRequest;

/**
 * One rule's details: a sheet over the calendar (or a phone's list), or beside a tablet's list. The module
 * chooses the rule shown and where it was opened from; the delete asks first, then hands the rule back to
 * the module, which deletes it as the list or as the calendar does.
 */
class AutoPickupDetailController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the auto pick-up module makes its details")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")

    Q_PROPERTY(kv::ScreenRequest *writeRequest READ writeRequest CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool detailShown READ detailShown NOTIFY detailChanged)
    /** The details of a rule opened from the calendar, or on a phone, show in a sheet; a tablet's list keeps them beside it. */
    Q_PROPERTY(bool detailInSheet READ detailInSheet NOTIFY detailChanged)
    Q_PROPERTY(QString detailTitle READ detailTitle NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailNames READ detailNames NOTIFY detailChanged)
    Q_PROPERTY(QStringList detailValues READ detailValues NOTIFY detailChanged)

public:
    /** `alerts` and `write` are the module's and outlive the details. */
    AutoPickupDetailController(bool isPad, AlertPresenter *alerts, ScreenRequest *write, QObject *parent = nullptr);
    ~AutoPickupDetailController() override;

    /** Shows `rule`, opened from the calendar or from the list. */
    void show(const older::AutoTradeRule &rule, bool fromCalendar);
    /** Empties the details without telling the module (it empties them itself). */
    void reset();

    [[nodiscard]] ScreenRequest *writeRequest() const { return m_write; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool detailShown() const { return m_detail.has_value(); }
    [[nodiscard]] bool detailInSheet() const { return m_detail && (!m_isPad || m_fromCalendar); }
    /** The rule the details show; none when closed. */
    [[nodiscard]] std::optional<std::int64_t> detailTradeId() const;
    [[nodiscard]] QString detailTitle() const;
    [[nodiscard]] QStringList detailNames() const;
    [[nodiscard]] QStringList detailValues() const;

    Q_INVOKABLE void closeDetail();
    /** Asks before deleting the rule shown. */
    Q_INVOKABLE void askDeleteDetail();

Q_SIGNALS:
    void detailChanged();
    /** Close was tapped, or the sheet dismissed. */
    void closed();
    /** The question's Delete: the rule, and whether the calendar showed it. */
    void deleteConfirmed(qint64 tradeId, bool fromCalendar);

private:
    bool m_isPad;
    AlertPresenter *m_alerts;
    ScreenRequest *m_write;
    bool m_fromCalendar = false;
    std::optional<older::AutoTradeRule> m_detail;
};

} // namespace kv
