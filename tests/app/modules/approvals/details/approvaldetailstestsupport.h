#pragma once

// What the detail tests share: the trades of the server's fixtures, and a navigation that records where
// the screens asked to go.

#include "approvals/approvaldetailsopener.h"
#include "approvals/details/approvaldetailsnavigation.h"

#include "dto/approvals/approvaltradedto.h"
#include "dto/coding/json.h"
#include "testserver/fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace kv::test {

/** A trade of the server's fixture of trades waiting for approval. */
inline ApprovalTradeDTO fixtureTrade(std::int64_t tradeId)
{
    const QJsonArray trades
        = QJsonDocument::fromJson(*testserver::fixture(QStringLiteral("approvals/trade-approvals.json")))
              .object()
              .value(QStringLiteral("trades"))
              .toArray();
    for (const QJsonValue &trade : trades)
        if (trade[QStringLiteral("tradeId")].toInteger() == tradeId)
            return json::decode<ApprovalTradeDTO>(QJsonDocument(trade.toObject()).toJson(QJsonDocument::Compact));
    throw std::invalid_argument("no such fixture trade");
}

/** Records each step a screen asked of its coordinator or of the inbox's host, as "name(arguments)". */
class RecordingApprovalNavigation final : public ApprovalDetailsNavigation, public ApprovalDetailsHost {
public:
    [[nodiscard]] bool isPad() const override { return pad; }
    void showDetail(HostedView view, std::unique_ptr<QObject>) override
    {
        steps << QStringLiteral("showDetail(%1)").arg(view.page.fileName());
    }
    void showModal(HostedView view, std::unique_ptr<QObject>) override
    {
        steps << QStringLiteral("showModal(%1)").arg(view.page.fileName());
    }
    void reloadInbox() override { steps << QStringLiteral("reload"); }
    void showDenyApprovalReasonView(std::int64_t tradeId, std::int64_t employeeId) override
    {
        steps << QStringLiteral("deny(%1,%2)").arg(tradeId).arg(employeeId);
    }
    void showDenyVxqAvailabilityReasonView(std::int64_t availabilityId, bool isPad) override
    {
        steps << QStringLiteral("denyAvailability(%1,%2)").arg(availabilityId).arg(isPad);
    }
    void dismissCurrentDetailsView(bool isPad) override { steps << QStringLiteral("dismissDetails(%1)").arg(isPad); }
    void dismissModal() override { steps << QStringLiteral("dismissModal"); }
    void reloadData() override { steps << QStringLiteral("reload"); }

    QStringList steps;
    bool pad = false;
};

} // namespace kv::test
