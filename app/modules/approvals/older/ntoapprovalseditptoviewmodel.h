#pragma once

#include "ntoapprovalsrows.h"

#include "timeoff/timeoffrows.h"

#include "dto/timeoff/ptobalance.h"
#include "dto/timeoff/ptotypedto.h"
#include "foundation/instant.h"
// The older models' JSON coding is more than moc can read; it needs none of it.
#ifndef Q_MOC_RUN
#include "models/jsonvalue.h"
#include "models/requestsets.h"
#endif
#include "uicomponents/alerts/alert.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class ApprovalsServiceProtocol;
class AuthorizationProtocol;
class NTOApprovalsEditPTOEnvironment;
class NTOApprovalsHelper;

/** The editor's answer: the paid days to book, for the list to send. */
struct NTOPaidApproval {
    std::int64_t requestId = 0;
    QString reason;
    older::JSONObject adjustments;
    bool integrated = false;
};

/**
 * Approves a paid time-off set day by day: each day paid or unpaid, its time-off type and hours checked
 * against the type's minimum and the employee's balance, the job to book them to, a reason, and the
 * paid hours of each pay week. Only the paid days are sent.
 */
class NTOApprovalsEditPTOViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the older approvals list makes it")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QAbstractItemModel *days READ days CONSTANT)
    Q_PROPERTY(QAbstractItemModel *weeks READ weeks CONSTANT)
    Q_PROPERTY(QStringList jobNames READ jobNames CONSTANT)
    Q_PROPERTY(QString jobText READ jobText NOTIFY changed)
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
    /** The employee's balances as the app's balance block lists them (ptoBalanceRow). */
    Q_PROPERTY(QAbstractItemModel *balances READ balances CONSTANT)
    Q_PROPERTY(int balanceCount READ balanceCount NOTIFY changed)
    Q_PROPERTY(QStringList typeNames READ typeNames NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(QString unpaidText READ unpaidText CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ApprovalsServiceProtocol> service;
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<const NTOApprovalsHelper> helper;
        std::shared_ptr<NTOApprovalsEditPTOEnvironment> environment; ///< never null
    };

    /** The most characters a reason keeps. */
    static constexpr int reasonLimit = 128;

    NTOApprovalsEditPTOViewModel(Dependencies dependencies, older::UserRequestSet request, QStringList jobNames,
        std::vector<std::int64_t> jobIds);
    ~NTOApprovalsEditPTOViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QAbstractItemModel *days() { return &m_dayRows; }
    [[nodiscard]] QAbstractItemModel *weeks() { return &m_weekRows; }
    [[nodiscard]] QStringList jobNames() const { return m_jobNames; }
    [[nodiscard]] QString jobText() const;
    [[nodiscard]] QString reason() const { return m_reason; }
    [[nodiscard]] QAbstractItemModel *balances() { return &m_balanceRows; }
    [[nodiscard]] int balanceCount() const { return int(m_balanceRows.items().size()); }
    /** The names the type picker offers: the types not deleted, and the request's own even when deleted. */
    [[nodiscard]] QStringList typeNames() const;
    /** Where the type picker offers that name; -1 when it does not. */
    Q_INVOKABLE [[nodiscard]] int typeIndex(const QString &name) const { return int(typeNames().indexOf(name)); }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    /** The store's name for unpaid time off. */
    [[nodiscard]] QString unpaidText() const;

    /** Loads the balances and types and proposes each day's hours. */
    Q_INVOKABLE void load();
    Q_INVOKABLE void pickJob(int index);
    /** Keeps the reason, cut to its first 128 characters (with a notice); an empty text changes nothing. */
    Q_INVOKABLE void setReasonText(const QString &text);
    Q_INVOKABLE void setPaid(int day, bool paid);
    Q_INVOKABLE void pickType(int day, const QString &name);
    /** Takes the hours when the type's minimum and the balance allow them; false keeps the old ones. */
    Q_INVOKABLE bool pickHours(int day, int hours);
    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

    /** The per-day state, for checks. */
    struct Day {
        Instant date;
        bool paid = true;
        std::optional<std::int64_t> typeId;
        std::int64_t hours = 0;
    };
    [[nodiscard]] const std::vector<Day> &dayStates() const { return m_days; }
    /** Each pay week with hours, paid or unpaid days alike: its first day and the hours. */
    [[nodiscard]] std::vector<std::pair<Instant, std::int64_t>> hoursPerWeek() const;

Q_SIGNALS:
    void changed();

private:
    void takeLoaded(std::vector<PTOBalancePtr> balances, std::vector<PTOTypeDTOPtr> types);
    void populateDefaultHours();
    void publish();
    [[nodiscard]] PTOTypeDTOPtr typeOf(const Day &day) const;
    [[nodiscard]] std::optional<double> availableHours(const PTOTypeDTO &type) const;
    void warn(const QString &message);

    Dependencies d;
    older::UserRequestSet m_requestSet;
    QStringList m_jobNames;
    std::vector<std::int64_t> m_jobIds;
    ScreenRequest m_request;
    GadgetListModel<NTOApprovalsDateRow> m_dayRows;
    GadgetListModel<NTOApprovalsWeekRow> m_weekRows;
    GadgetListModel<PTOBalanceRow> m_balanceRows;
    std::vector<Day> m_days;
    std::vector<PTOBalancePtr> m_balances;
    std::vector<PTOTypeDTOPtr> m_types;
    int m_selectedJob = -1;
    QString m_reason;
    bool m_loaded = false;
};

} // namespace kv
