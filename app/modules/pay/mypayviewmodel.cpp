#include "mypayviewmodel.h"

#include "mypayservice.h"
#include "paymoney.h"

#include "dto/pay/estimatedpaydto.h"
#include "uicomponents/alerts/alertpresenter.h"

#include <QCoro/QCoroTask>

namespace kv {

MyPayViewModel::MyPayViewModel(std::shared_ptr<MyPayDaysBuilderProtocol> builder,
    std::shared_ptr<MyPayServiceProtocol> service, std::function<void()> close, QObject *parent)
    : ViewController(parent)
    , m_builder(std::move(builder))
    , m_service(std::move(service))
    , m_close(std::move(close))
    , m_period(m_builder->periodInfo())
    , m_currencyCode(m_builder->currencyCode())
    , m_alerts(new AlertPresenter(this))
    , m_request(this, m_alerts)
{
}

MyPayViewModel::~MyPayViewModel() = default;

QString MyPayViewModel::warningText()
{
    return MyPayTextConstants::warningText();
}

QString MyPayViewModel::earningsSummaryStr() const
{
    return formatCurrency(m_earningsSummary, m_currencyCode);
}

QString MyPayViewModel::notRealizedSummaryStr() const
{
    return formatCurrency(m_notRealizedSummary, m_currencyCode);
}

bool MyPayViewModel::isSummary() const
{
    const Decimal zero;
    return m_earningsSummary > zero || m_notRealizedSummary > zero;
}

void MyPayViewModel::viewWillAppear()
{
    ViewController::viewWillAppear();
    fetchData();
}

void MyPayViewModel::fetchData()
{
    const auto start = m_builder->startDate();
    const auto end = m_builder->endDate();
    if (!start || !end)
        return;
    m_request.run([this, start, end] { return m_service->fetchEstimatedPays(*start, *end); },
        [this](std::vector<EstimatedPayDTO> entries) {
            setupSummary(entries);
            const std::vector<MyPayDayRow> days = m_builder->days(entries);
            m_days.setItems(QList<MyPayDayRow>(days.begin(), days.end()));
            Q_EMIT daysChanged();
        });
}

void MyPayViewModel::close()
{
    if (m_close)
        m_close();
}

void MyPayViewModel::setupSummary(const std::vector<EstimatedPayDTO> &estimatedPay)
{
    if (const auto summary = m_builder->summaryInfo(estimatedPay)) {
        m_earningsSummary = summary->earnings;
        m_notRealizedSummary = summary->notRealized;
    }
}

} // namespace kv
