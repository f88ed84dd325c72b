#pragma once

#include "tradeflowmodel.h"

#include "foundation/qmlid.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroFwd>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace kv {

class AuthorizationProtocol;
class EstimatedEaringsServiceProtocol;
class ShiftTradeRequestsProtocol;
struct JobDTO;
struct ShiftDTO;
using ShiftDTOPtr = std::shared_ptr<ShiftDTO>;

/** The six standard swap reasons; their texts are shown and sent as they stand. */
enum class SwapReason { personal, sick, familyObligation, anotherJob, outOfTown, other };

/** "Personal", "Sick", "Family Obligation", "Working at Another Job", "Out of Town", "Other". */
[[nodiscard]] QString description(SwapReason reason);

/**
 * The swap request of both designs: the user's shift, the coworker's shift asked for and a reason (one
 * of the standard ones, or "Other" with a text that may not be empty and is cut at 128 characters).
 * Success reloads the schedule on both devices: the user's shift in the new design, the whole list
 * (reloadData with true) in the classic one.
 */
class MyScheduleSwapWithReasonViewModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(Reason selectedReason READ selectedReason WRITE setSelectedReason NOTIFY changed)
    Q_PROPERTY(QString otherReason READ otherReason WRITE setOtherReason NOTIFY changed)
    Q_PROPERTY(QStringList reasonTitles READ reasonTitles CONSTANT)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString swappingWithName READ swappingWithName CONSTANT)
    Q_PROPERTY(QString myShiftDayPart READ myShiftDayPart CONSTANT)
    Q_PROPERTY(QString swapShiftDayPart READ swapShiftDayPart CONSTANT)
    Q_PROPERTY(QString myShiftTitle READ myShiftTitle CONSTANT)
    Q_PROPERTY(QString swapShiftTitle READ swapShiftTitle CONSTANT)
    Q_PROPERTY(QString confirmationAlertMessage READ confirmationAlertMessage CONSTANT)
    // The classic screen's rows: each shift's day, times and job line.
    Q_PROPERTY(QString myShiftDateStr READ myShiftDateStr CONSTANT)
    Q_PROPERTY(QString swapShiftDateStr READ swapShiftDateStr CONSTANT)
    Q_PROPERTY(QString myShiftTime READ myShiftTime CONSTANT)
    Q_PROPERTY(QString swapShiftTime READ swapShiftTime CONSTANT)
    Q_PROPERTY(QString myShiftJobInfo READ myShiftJobInfo CONSTANT)
    Q_PROPERTY(QString swapShiftJobInfo READ swapShiftJobInfo CONSTANT)

public:
    enum class Reason { Personal, Sick, FamilyObligation, AnotherJob, OutOfTown, Other };
    Q_ENUM(Reason)

    struct Info {
        ShiftDTOPtr myShift;
        ShiftDTOPtr swapShift;
        QString swappingWithName;
        /** The day parts of the two shifts, for the classic rows' squares. */
        QString myShiftDayPart{};
        QString swapShiftDayPart{};
        /** The classic rows' job lines, as the candidates showed them. */
        QString myShiftJobInfo{};
        QString swapShiftJobInfo{};
    };
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ShiftTradeRequestsProtocol> requests;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        bool isNewDesign = true;
    };

    static constexpr int reasonCharacterLimit = 128;

    MyScheduleSwapWithReasonViewModel(Info info, Dependencies deps, QObject *parent = nullptr);
    ~MyScheduleSwapWithReasonViewModel() override;

    [[nodiscard]] Reason selectedReason() const { return m_reason; }
    /** Choosing "Other" keeps the reason before it, which revertReason() brings back. */
    void setSelectedReason(Reason reason);
    [[nodiscard]] QString otherReason() const { return m_otherReason; }
    /** Keeps the first 128 characters. */
    void setOtherReason(const QString &text);
    [[nodiscard]] QStringList reasonTitles() const;
    /** What is sent: the standard text, or the typed one for "Other". */
    [[nodiscard]] QString reasonText() const;
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] QString swappingWithName() const { return m_info.swappingWithName; }
    [[nodiscard]] QString myShiftDayPart() const { return m_info.myShiftDayPart; }
    [[nodiscard]] QString swapShiftDayPart() const { return m_info.swapShiftDayPart; }
    [[nodiscard]] QString myShiftTitle() const;
    [[nodiscard]] QString swapShiftTitle() const;
    [[nodiscard]] QString confirmationAlertMessage() const;
    [[nodiscard]] QString myShiftDateStr() const;
    [[nodiscard]] QString swapShiftDateStr() const;
    [[nodiscard]] QString myShiftTime() const;
    [[nodiscard]] QString swapShiftTime() const;
    [[nodiscard]] QString myShiftJobInfo() const { return m_info.myShiftJobInfo; }
    [[nodiscard]] QString swapShiftJobInfo() const { return m_info.swapShiftJobInfo; }

    /** Back to the reason chosen before "Other" (its text sheet was cancelled). */
    Q_INVOKABLE void revertReason();
    /** "Other" with its text confirmed: a later cancelled sheet keeps it. */
    Q_INVOKABLE void keepOtherReason(const QString &text);
    /** Sends the swap with reasonText(); one at a time; nothing (false) while "Other" has no text. */
    bool performSwap();
    Q_INVOKABLE void sendSwap();
    /** The confirmation alert whose confirm button runs sendSwap(). */
    Q_INVOKABLE void requestConfirmation();

Q_SIGNALS:
    void changed();

private:
    Info m_info;
    Dependencies m_deps;
    Reason m_reason = Reason::Personal;
    Reason m_previousReason = Reason::Personal;
    QString m_otherReason;
};

/** A coworker's shift offered for a swap, with the texts it shows worked out once; rows come grouped by
 * their day at the store, and the first of each day carries the day's header. */
struct SwapCandidateRow {
    Q_GADGET
    QML_VALUE_TYPE(swapCandidateRow)
    Q_PROPERTY(QString day MEMBER day CONSTANT)
    Q_PROPERTY(QString time MEMBER time CONSTANT)
    Q_PROPERTY(QString owner MEMBER owner CONSTANT)
    Q_PROPERTY(QString shiftId READ shiftIdText CONSTANT)
    Q_PROPERTY(QString jobInfo MEMBER jobInfo CONSTANT)
    Q_PROPERTY(bool firstOfDay MEMBER firstOfDay CONSTANT)
    Q_PROPERTY(QString jobLine MEMBER jobLine CONSTANT)
    Q_PROPERTY(QString dayPart MEMBER dayPart CONSTANT)
    Q_PROPERTY(QString earnings MEMBER earnings CONSTANT)

public:
    QString day;
    QString time;
    QString owner;
    qint64 shiftId = 0;
    /** The classic row's job line: schedule, job and place, with the estimate where the store shows costs. */
    QString jobInfo;
    bool firstOfDay = false;
    /** The job ("No Name" when unknown) and, when it has one, " • " and the place. */
    QString jobLine;
    /** The name of the shift's day part; empty when the store has none by its id. */
    QString dayPart;
    /** The new design's estimate tag; empty without a cost to show. */
    QString earnings;

    /** The id as QML reads numbers. */
    [[nodiscard]] QString shiftIdText() const { return qmlid::text(shiftId); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(shiftId); }
    bool operator==(const SwapCandidateRow &) const = default;
};

/**
 * The first step of a swap: the coworkers' shifts the server offers for the user's shift, loaded
 * once, sorted by start and grouped by store day. Choosing one hands over to the reason step.
 */
class MyScheduleSwapWithViewModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(QAbstractItemModel *candidates READ candidatesModel CONSTANT)
    Q_PROPERTY(bool isDataFetched READ isDataFetched NOTIFY changed)
    Q_PROPERTY(QString myShiftTitle READ myShiftTitle CONSTANT)
    Q_PROPERTY(QString myShiftTime READ myShiftTime CONSTANT)
    // The user's shift is priced before its candidates load: its job line and tag follow.
    Q_PROPERTY(QString myShiftJobInfo READ myShiftJobInfo NOTIFY changed)
    Q_PROPERTY(QString myShiftEarnings READ myShiftEarnings NOTIFY changed)
    // The new design's card of the user's shift: its day, and its job with the place.
    Q_PROPERTY(QString myShiftDay READ myShiftDay CONSTANT)
    Q_PROPERTY(QString myShiftJobLine READ myShiftJobLine CONSTANT)
    /** The summary over the list once the user's card is scrolled away: day, times, job and place. */
    Q_PROPERTY(QString myShiftStickyHeaderDescription READ myShiftStickyHeaderDescription CONSTANT)
    /** The classic bar's title: the shift's day, " - " and its day part, and " - Today" on the store's today. */
    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)
    Q_PROPERTY(QString myShiftDayPart READ myShiftDayPart CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ShiftTradeRequestsProtocol> requests;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        /** The store's staff by employee id, for the candidates' owners; a missing name shows empty. */
        std::map<std::int64_t, QString> employeeNames;
        /** The store's jobs, for each shift's job and place; a job not among them reads "No Name". */
        std::vector<std::shared_ptr<const JobDTO>> jobs;
        /** The store's day parts by id; a day part not among them shows blank. */
        std::map<std::int64_t, QString> dayPartNames;
        /** The schedule of the user's shift: every classic job line names it. */
        QString scheduleName{};
        /** Prices the user's shift and then the candidates; none shows the costs they came with. */
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings = nullptr;
    };

    MyScheduleSwapWithViewModel(ShiftDTOPtr shift, Dependencies deps, QObject *parent = nullptr);
    ~MyScheduleSwapWithViewModel() override;

    [[nodiscard]] QAbstractItemModel *candidatesModel() { return &m_candidates; }
    [[nodiscard]] const QList<SwapCandidateRow> &candidates() const { return m_candidates.items(); }
    [[nodiscard]] bool isDataFetched() const { return m_fetched; }
    [[nodiscard]] QString myShiftTitle() const;
    [[nodiscard]] QString myShiftTime() const;
    [[nodiscard]] QString myShiftJobInfo() const;
    [[nodiscard]] QString myShiftEarnings() const;
    [[nodiscard]] QString myShiftDay() const;
    [[nodiscard]] QString myShiftStickyHeaderDescription() const { return m_stickyHeader; }
    [[nodiscard]] QString navigationTitle() const;
    /** The name of a shift's day part; empty when the store has none by its id. */
    [[nodiscard]] QString dayPartName(const ShiftDTO &shift) const;
    [[nodiscard]] QString myShiftDayPart() const { return dayPartName(*m_shift); }
    /** The shift's job ("No Name" when unknown), then " • " and its place when it has one. */
    [[nodiscard]] QString jobLine(const ShiftDTO &shift) const;
    [[nodiscard]] QString myShiftJobLine() const { return jobLine(*m_shift); }
    /** The classic job line: the user's schedule, the shift's job and place, and its estimate where shown. */
    [[nodiscard]] QString jobInfo(const ShiftDTO &shift) const;
    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_shift; }
    /** The owner's name of a candidate; empty when the staff list lacks them. */
    [[nodiscard]] QString ownerName(const ShiftDTO &candidate) const;
    [[nodiscard]] bool isNewDesign() const { return m_isNewDesign; }
    void setNewDesign(bool newDesign) { m_isNewDesign = newDesign; }
    /** The shown candidates, in row order. */
    [[nodiscard]] const std::vector<ShiftDTOPtr> &possibleSwaps() const { return m_swaps; }

    /**
     * Prices the user's shift, then loads the candidates once; a failure is shown and not retried by this
     * model. The list shows at once and again when its estimates are in. False when nothing was sent
     * (loaded, or loading).
     */
    bool fetchData();
    Q_INVOKABLE void load();
    /** Asks for the reason step of the candidate in `row`. */
    Q_INVOKABLE void choose(int row);

Q_SIGNALS:
    void changed();
    void candidateChosen(kv::ShiftDTOPtr swapShift);

protected:
    void viewDidAppear() override { load(); }

private:
    void publish(std::vector<ShiftDTOPtr> swaps);
    [[nodiscard]] SwapCandidateRow row(const ShiftDTO &shift, const QString &day) const;
    [[nodiscard]] QString stickyHeader() const;
    [[nodiscard]] static QCoro::Task<std::vector<ShiftDTOPtr>> loadPriced(QPointer<MyScheduleSwapWithViewModel> self,
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, std::shared_ptr<ShiftTradeRequestsProtocol> requests,
        ShiftDTOPtr shift);
    [[nodiscard]] static QCoro::Task<void> priceCandidates(QPointer<MyScheduleSwapWithViewModel> self,
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, ShiftDTOPtr shift, std::vector<ShiftDTOPtr> swaps);

    ShiftDTOPtr m_shift;
    Dependencies m_deps;
    GadgetListModel<SwapCandidateRow> m_candidates;
    std::vector<ShiftDTOPtr> m_swaps;
    bool m_fetched = false;
    bool m_isNewDesign = true;
    QString m_stickyHeader;
};

} // namespace kv
