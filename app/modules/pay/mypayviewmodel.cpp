/*
 * Loads a work week each time the screen appears and publishes its day cards and two totals. The
 * builder supplies the period, currency and date range, the service fetches the entries, and the
 * builder then turns them into totals and rows. One daysChanged signal announces both, while the
 * request's busy state drives the activity indicator.
 */
#include "mypayviewmodel.h"

#include "mypayservice.h"
#include "paymoney.h"

#include "dto/pay/estimatedpaydto.h"
#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>

namespace kv {

// Period and currency code are read once, through m_builder because the parameter has been moved
// from. Member order matters: m_builder comes before both values, and m_alerts before the request
// that receives it.
MyPayViewModel::MyPayViewModel(std::shared_ptr<MyPayDaysBuilderProtocol> builder,
    std::shared_ptr<MyPayServiceProtocol> service, std::function<void()> close,
    std::shared_ptr<SpinnerPresenterProtocol> spinner, QObject *parent)
    : ViewController(parent)
    , m_builder(std::move(builder))
    , m_service(std::move(service))
    , m_close(std::move(close))
    , m_period(m_builder->periodInfo())
    , m_currencyCode(m_builder->currencyCode())
    , m_alerts(new AlertPresenter(this))
    , m_request(this, m_alerts)
    , m_spinner(std::move(spinner))
{
    // Busy goes off before the answer is handled: the indicator is gone before the alert of a failure shows.
    m_activity.setSpinner(m_spinner);
    connect(&m_request, &ScreenRequest::busyChanged, this, [this] { m_activity.setShown(m_request.isBusy()); });
}

// A screen closed while its week loads leaves no indicator behind: the hold takes it off.
MyPayViewModel::~MyPayViewModel() = default;

QString MyPayViewModel::warningText()
{
    return MyPayTextConstants::warningText();
}

QString MyPayViewModel::earningsSummaryStr() const
{
    // Uses the currency code taken at construction and, with no locale passed, the device's
    // locale.
    return formatCurrency(m_earningsSummary, m_currencyCode);
}

QString MyPayViewModel::notRealizedSummaryStr() const
{
    return formatCurrency(m_notRealizedSummary, m_currencyCode);
}

bool MyPayViewModel::isSummary() const
{
    const Decimal zero;
    // Each total is tested by itself, so 50 earned with -60 not realized still counts as a
    // summary.
    return m_earningsSummary > zero || m_notRealizedSummary > zero;
}

void MyPayViewModel::viewWillAppear()
{
    ViewController::viewWillAppear();
    fetchData();
}

void MyPayViewModel::fetchData()
{
    // Both dates are optional; without either one there is no range to ask for, and the shown week
    // stays as it is.
    const auto start = m_builder->startDate();
    const auto end = m_builder->endDate();
    if (!start || !end)
        return;
    // The dates are captured by value, since the request may call the function after this method
    // has returned.
    m_request.run([this, start, end] { return m_service->fetchEstimatedPays(*start, *end); },
        [this](std::vector<EstimatedPayDTO> entries) {
            // Totals and rows are both in place before daysChanged goes out, because the summary
            // properties use that signal too and are read again on it.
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
    // Both totals change together or not at all, so they always belong to the same set of entries.
    if (const auto summary = m_builder->summaryInfo(estimatedPay)) {
        m_earningsSummary = summary->earnings;
        m_notRealizedSummary = summary->notRealized;
    }
}

} // namespace kv
