/*
 * Presents an already loaded helper as a list of day cards and summary texts. The constructor
 * turns the helper's days into rows once; after that only toggle() changes them, by replacing the
 * list with an edited copy. The summary texts are read from the helper on request. viewDidLoad()
 * notes the opening time, which close() needs for its report before it calls the owner's callback.
 */
#include "mypaymodalviewmodel.h"

#include "paymoney.h"

#include "dto/account/clientinfodto.h"
#include "dto/calendar/storecalendar.h"
#include "foundation/calendar.h"
#include "foundation/localized.h"
#include "mobilecore/util/analyticsevent.h"
#include "mobilecore/util/analyticslogger.h"

using namespace Qt::StringLiterals;

namespace kv {

// The title reads the zone through m_helper, because the helper parameter has already been moved
// from; m_helper must stay declared before m_weekTitle. The helper must not be null and should
// have its week built, as the rows are taken from it here.
MyPayModalViewModel::MyPayModalViewModel(std::unique_ptr<MyPayHelper> helper, Instant weekStart, Instant weekEnd,
    std::shared_ptr<AnalyticsLoggerProtocol> logger, std::function<void()> close, EventLog eventLog, QObject *parent)
    : ViewController(parent)
    , m_helper(std::move(helper))
    , m_logger(std::move(logger))
    , m_close(std::move(close))
    , m_eventLog(std::move(eventLog))
    , m_weekTitle(MyPayHelper::title(weekStart, weekEnd, m_helper->timeZone()))
{
    QList<MyPayEarningRow> rows;
    for (const MyPayDayEarningVM &day : m_helper->days())
        rows.append(rowFor(day, false));
    m_rows.setItems(std::move(rows));
}

MyPayModalViewModel::~MyPayModalViewModel() = default;

MyPayEarningRow MyPayModalViewModel::rowFor(const MyPayDayEarningVM &day, bool expanded) const
{
    MyPayEarningRow row;
    row.isoDate = day.isoDate;
    row.displayDate = day.displayDate;
    // Decided when the row is built. toggle() copies rows without asking again, so the mark stays
    // as it was when the modal was made.
    row.isToday = clientCalendar(m_helper->timeZone()).isSameDay(day.date, Instant::now());
    row.amountText = day.estimatedEarningsDisplay();
    row.isPositive = day.isPositive();
    // Keeps the rule that only a day with a positive total can be open, which toggle() also
    // checks.
    row.expanded = expanded && row.isPositive;
    for (const EstimatedPayDTO &entry : day.estimatedPays) {
        // Titles and amounts are appended in pairs, so the same index in both lists means the same
        // entry.
        row.entryTitles.append(displayName(entry.payType()));
        // An amount that cannot be written leaves its line without one.
        row.entryAmounts.append(
            myPayAmountText(day.currencySymbol, unscaledPay(entry.amount(), m_helper->fractionDigits()), QString()));
    }
    return row;
}

QString MyPayModalViewModel::earningSummaryText() const
{
    const MyPaySummaryVM &summary = m_helper->summaryVM();
    // The helper's summary holds plain zero when nothing is earned, which is written as an amount;
    // the symbol with a dash appears only when the amount cannot be written.
    return myPayAmountText(summary.currencySymbol, summary.earningSummary, summary.currencySymbol + u"-"_s);
}

bool MyPayModalViewModel::hasUpcoming() const
{
    // Strictly above zero: a negative scheduled total is hidden just as a zero one is.
    return m_helper->summaryVM().upcomingBase > Decimal();
}

QString MyPayModalViewModel::upcomingText() const
{
    if (!hasUpcoming())
        return {};
    const MyPaySummaryVM &summary = m_helper->summaryVM();
    return localized("Scheduled not Realized") + u" "_s
        + myPayAmountText(summary.currencySymbol, summary.upcomingBase, summary.currencySymbol + u"-"_s);
}

void MyPayModalViewModel::viewDidLoad()
{
    ViewController::viewDidLoad();
    if (m_logger)
        m_logger->log(AnalyticsEvent::pageViewed, {{AnalyticsProperty::pageName, u"My Pay"_s}});
    // Set once the base class has loaded; close() reports 0 seconds if this never ran.
    m_openDate = Instant::now();
}

void MyPayModalViewModel::toggle(int row)
{
    // The index comes from the view, so one outside the list is ignored.
    if (row < 0 || row >= static_cast<int>(rows().size()))
        return;
    const MyPayEarningRow &current = rows()[static_cast<std::size_t>(row)];
    if (!current.isPositive)
        return;
    // Worked out before the list is replaced: current refers into the stored rows and must not be
    // used after setItems().
    const bool opening = !current.expanded;
    if (opening && m_logger)
        m_logger->log(AnalyticsEvent::buttonClicked,
            {{AnalyticsProperty::pageName, u"My Pay"_s}, {AnalyticsProperty::buttonName, u"Expand"_s},
                {AnalyticsProperty::businessDate, current.displayDate}});
    // The stored list is read-only here, so the change is made on a copy. Only the tapped row
    // differs, and other open days stay open.
    QList<MyPayEarningRow> updated = rows();
    updated[static_cast<std::size_t>(row)].expanded = opening;
    m_rows.setItems(std::move(updated));
}

void MyPayModalViewModel::close()
{
    // Whole seconds, cut toward zero: 2.9 seconds open reads 2.
    const auto seconds = m_openDate ? static_cast<std::int64_t>(Instant::now().secondsSince(*m_openDate)) : 0;
    if (m_eventLog)
        m_eventLog(u"MyPayCloseEvent"_s, {{u"Time"_s, seconds}});
    if (m_logger)
        m_logger->log(AnalyticsEvent::buttonClicked,
            {{AnalyticsProperty::pageName, u"My Pay"_s}, {AnalyticsProperty::buttonName, u"Close"_s}});
    // Comes last so that both reports are sent before the owner takes the modal down.
    if (m_close)
        m_close();
}

void MyPayModalViewModel::pulledDown()
{
    if (m_close)
        m_close();
}

} // namespace kv
