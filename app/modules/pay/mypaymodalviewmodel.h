#pragma once

#include "mypayhelper.h"

#include "mobilecore/util/productanalyticsclient.h"

#include "uicomponents/scene/viewcontroller.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace kv {

class AnalyticsLoggerProtocol;

/** One day card of the older modal. */
struct MyPayEarningRow {
    Q_GADGET
    QML_VALUE_TYPE(myPayEarningRow)
    Q_PROPERTY(QString isoDate MEMBER isoDate CONSTANT)
    Q_PROPERTY(QString displayDate MEMBER displayDate CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(QString amountText MEMBER amountText CONSTANT)
    Q_PROPERTY(bool isPositive MEMBER isPositive CONSTANT)
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    Q_PROPERTY(QStringList entryTitles MEMBER entryTitles CONSTANT)
    Q_PROPERTY(QStringList entryAmounts MEMBER entryAmounts CONSTANT)

public:
    QString isoDate;
    QString displayDate;
    bool isToday = false;
    QString amountText; ///< the day's total, or "- -"
    bool isPositive = false; ///< only such a day opens
    bool expanded = false;
    QStringList entryTitles; ///< one per entry, in the server's order
    QStringList entryAmounts;

    [[nodiscard]] QString diffIdentifier() const { return isoDate; }
    bool operator==(const MyPayEarningRow &) const = default;
};

/**
 * The estimated-earnings modal of the schedule week: the week's totals in a band, the explanation and a
 * card per day, each opening to its entries when the day earns anything. It shows what its loaded helper
 * holds and never reloads.
 */
class MyPayModalViewModel : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule makes the earnings modal's model")

    Q_PROPERTY(QString weekTitle READ weekTitle CONSTANT)
    Q_PROPERTY(QString warningText READ warningText CONSTANT)
    Q_PROPERTY(QString earningSummaryText READ earningSummaryText CONSTANT)
    Q_PROPERTY(bool hasUpcoming READ hasUpcoming CONSTANT)
    Q_PROPERTY(QString upcomingText READ upcomingText CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty CONSTANT)
    Q_PROPERTY(QAbstractItemModel *days READ daysModel CONSTANT)

public:
    /** The crash-report and analytics client's event log: a named event with its parameters. */
    using EventLog = std::function<void(const QString &event, const AnalyticsProperties &parameters)>;

    MyPayModalViewModel(std::unique_ptr<MyPayHelper> helper, Instant weekStart, Instant weekEnd,
        std::shared_ptr<AnalyticsLoggerProtocol> logger, std::function<void()> close, EventLog eventLog = {},
        QObject *parent = nullptr);
    ~MyPayModalViewModel() override;

    [[nodiscard]] const QString &weekTitle() const { return m_weekTitle; }
    [[nodiscard]] static QString warningText() { return MyPayHelper::userWarning(); }
    /** "$412.50"; "$0.00" for nothing earned yet. */
    [[nodiscard]] QString earningSummaryText() const;
    [[nodiscard]] bool hasUpcoming() const;
    /** "Scheduled not Realized $96.00"; empty without a scheduled amount. */
    [[nodiscard]] QString upcomingText() const;
    [[nodiscard]] bool isEmpty() const { return m_rows.items().empty(); }
    [[nodiscard]] const QList<MyPayEarningRow> &rows() const { return m_rows.items(); }
    [[nodiscard]] QAbstractItemModel *daysModel() { return &m_rows; }

    /** A tap on a day card: a day that earns anything opens or closes; an opening is reported. */
    Q_INVOKABLE void toggle(int row);
    /** The Close button: reported with the whole seconds it was open, then the modal goes. */
    Q_INVOKABLE void close();
    /** The sheet pulled down: it goes without a report. */
    Q_INVOKABLE void pulledDown();

protected:
    void viewDidLoad() override;

private:
    [[nodiscard]] MyPayEarningRow rowFor(const MyPayDayEarningVM &day, bool expanded) const;

    std::unique_ptr<MyPayHelper> m_helper;
    std::shared_ptr<AnalyticsLoggerProtocol> m_logger;
    std::function<void()> m_close;
    EventLog m_eventLog;
    std::optional<Instant> m_openDate; ///< when the page loaded; the close report counts from it
    QString m_weekTitle;
    GadgetListModel<MyPayEarningRow> m_rows;
};

} // namespace kv
