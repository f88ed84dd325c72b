#pragma once

#include "uicomponents/selectstore/activityindicatorhold.h"
#include "mypaydays.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/scene/viewcontroller.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

class QAbstractItemModel;

namespace kv {

class MyPayServiceProtocol;
class SpinnerPresenterProtocol;

/**
 * The My Pay screen: the store work week of one date, a card per day and the week's two totals. Each
 * appearance loads the week again; a failure shows the error alert and keeps what was shown.
 */
class MyPayViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator makes the My Pay model")

    Q_PROPERTY(QString period READ period CONSTANT)
    Q_PROPERTY(QString warningText READ warningText CONSTANT)
    Q_PROPERTY(QString earningsSummaryStr READ earningsSummaryStr NOTIFY daysChanged)
    Q_PROPERTY(QString notRealizedSummaryStr READ notRealizedSummaryStr NOTIFY daysChanged)
    Q_PROPERTY(bool isSummary READ isSummary NOTIFY daysChanged)
    Q_PROPERTY(QAbstractItemModel *days READ daysModel CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

public:
    /** `spinner` (optional) shows the shared activity indicator over the top-most screen while the week loads. */
    MyPayViewModel(std::shared_ptr<MyPayDaysBuilderProtocol> builder, std::shared_ptr<MyPayServiceProtocol> service,
        std::function<void()> close, std::shared_ptr<SpinnerPresenterProtocol> spinner = nullptr,
        QObject *parent = nullptr);
    ~MyPayViewModel() override;

    [[nodiscard]] const QString &period() const { return m_period; }
    [[nodiscard]] static QString warningText();
    [[nodiscard]] QString earningsSummaryStr() const;
    [[nodiscard]] QString notRealizedSummaryStr() const;
    /** Either total above zero. */
    [[nodiscard]] bool isSummary() const;
    [[nodiscard]] const QList<MyPayDayRow> &days() const { return m_days.items(); }
    [[nodiscard]] QAbstractItemModel *daysModel() { return &m_days; }
    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }

    /** Loads the week; nothing without a week, and nothing while a load runs. */
    Q_INVOKABLE void fetchData();
    /** The Close button. */
    Q_INVOKABLE void close();

    /** Sets both totals from the entries, or leaves them when the builder gives none. */
    void setupSummary(const std::vector<EstimatedPayDTO> &estimatedPay);

Q_SIGNALS:
    void daysChanged();

protected:
    void viewWillAppear() override;

private:
    std::shared_ptr<MyPayDaysBuilderProtocol> m_builder;
    std::shared_ptr<MyPayServiceProtocol> m_service;
    std::function<void()> m_close;
    QString m_period;
    QString m_currencyCode;
    Decimal m_earningsSummary;
    Decimal m_notRealizedSummary;
    GadgetListModel<MyPayDayRow> m_days;
    AlertPresenter *m_alerts;
    ScreenRequest m_request;
    std::shared_ptr<SpinnerPresenterProtocol> m_spinner;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
