#pragma once

#include "tradeflowmodel.h"

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "partialrelease.h"

#include "dto/schedule/jobdto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shiftreleasereasontype.h"
#include "dto/schedule/shifttradereasondto.h"
#endif

#include <QStringList>

namespace kv {

class AuthorizationProtocol;
class EstimatedEaringsServiceProtocol;
class MyScheduleInfoBuilder;
class ShiftTradeRequestsProtocol;

/**
 * The release of one of the user's shifts, behind both release screens: entire or partial (one bound
 * chosen on a wheel), a reason with a comment for "Other", the confirmation text and the request.
 * A partial choice that still covers the whole shift goes as a partial release of offset 0 (all of it),
 * under the entire release's confirmation text. The reason goes as chosen: for "Other" its comment as typed, even empty; the screens keep the
 * comment to 128 characters, and the model cuts a longer one there too.
 */
class MyScheduleReleaseShiftViewModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(QString navigationTitle READ navigationTitle CONSTANT)
    Q_PROPERTY(QString dayPartName READ dayPartName CONSTANT)
    Q_PROPERTY(QString dateStr READ dateStr CONSTANT)
    Q_PROPERTY(QString timeInterval READ timeInterval CONSTANT)
    Q_PROPERTY(QString jobName READ jobName CONSTANT)
    Q_PROPERTY(QString jobInfo READ jobInfo CONSTANT)
    Q_PROPERTY(QString estimatedEarnings READ estimatedEarnings NOTIFY changed)
    /** The shift is being priced: the screen shows it is busy. */
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool isPartialReleaseAllowed READ isPartialReleaseAllowed CONSTANT)
    Q_PROPERTY(Mode selectedMode READ selectedMode WRITE setSelectedMode NOTIFY changed)
    Q_PROPERTY(RangeMode partialMode READ partialMode WRITE setPartialMode NOTIFY changed)
    Q_PROPERTY(QStringList currentPartialRange READ currentPartialRangeNames NOTIFY changed)
    Q_PROPERTY(int selectedRangeIndex READ selectedRangeIndex WRITE setSelectedRangeIndex NOTIFY changed)
    Q_PROPERTY(QString partialStartDateString READ partialStartDateString NOTIFY changed)
    Q_PROPERTY(QString partialEndDateString READ partialEndDateString NOTIFY changed)
    Q_PROPERTY(QString confirmationAlertMessage READ confirmationAlertMessage NOTIFY changed)
    Q_PROPERTY(Reason reason READ reason WRITE setReason NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QStringList reasonTitles READ reasonTitles CONSTANT)
    Q_PROPERTY(QString otherReasonText READ otherReasonText WRITE setOtherReasonText NOTIFY changed)
    Q_PROPERTY(int reasonLimit READ reasonLimit CONSTANT)

public:
    enum class Mode { Entire, Partial };
    Q_ENUM(Mode)
    enum class RangeMode { Start, End };
    Q_ENUM(RangeMode)
    /** The release reasons in picker order. */
    enum class Reason { Personal, Sick, FamilyObligation, WorkingAtAnotherJob, OutOfTown, Other };
    Q_ENUM(Reason)

    /** What the shift card hands over. */
    struct Info {
        ShiftDTOPtr shift;
        QString dayPartName;
        QString scheduleName;
        QString timeInterval;
        JobDTOPtr job;
    };
    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ShiftTradeRequestsProtocol> requests;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        bool isNewDesign = true;
        /** Prices the shift before its earnings line shows; none shows the cost the shift came with. */
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings = nullptr;
    };

    static constexpr int reasonCharacterLimit = 128;

    /** `info.shift` must be set. */
    MyScheduleReleaseShiftViewModel(Info info, Dependencies deps, QObject *parent = nullptr);
    ~MyScheduleReleaseShiftViewModel() override;

    [[nodiscard]] QString navigationTitle() const { return m_navigationTitle; }
    [[nodiscard]] QString dayPartName() const { return m_info.dayPartName; }
    [[nodiscard]] QString dateStr() const { return m_dateStr; }
    [[nodiscard]] QString timeInterval() const { return m_info.timeInterval; }
    [[nodiscard]] QString jobName() const;
    /** The classic row's job line: schedule, job, location and the cost when the store shows costs. */
    [[nodiscard]] QString jobInfo() const;
    [[nodiscard]] QString estimatedEarnings() const { return m_estimatedEarnings; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isPartialReleaseAllowed() const;
    [[nodiscard]] Mode selectedMode() const { return m_selectedMode; }
    void setSelectedMode(Mode mode);
    [[nodiscard]] RangeMode partialMode() const { return m_partialMode; }
    void setPartialMode(RangeMode mode);
    [[nodiscard]] const std::vector<ShiftPartialReleaseBoundVM> &currentPartialRange() const { return m_currentRange; }
    [[nodiscard]] QStringList currentPartialRangeNames() const;
    [[nodiscard]] int selectedRangeIndex() const;
    void setSelectedRangeIndex(int index);
    [[nodiscard]] const ShiftPartialReleaseBoundVM &selectedRangeItem() const { return m_selectedItem; }
    [[nodiscard]] QString partialStartDateString() const;
    [[nodiscard]] QString partialEndDateString() const;
    /** The offset the confirmation describes: 0 for an entire release or a partial one of the whole shift. */
    [[nodiscard]] std::int64_t partialOffset() const;
    [[nodiscard]] QString confirmationAlertMessage() const;
    [[nodiscard]] Reason reason() const { return m_reason; }
    void setReason(Reason reason);
    [[nodiscard]] QString reasonText() const;
    [[nodiscard]] QStringList reasonTitles() const;
    [[nodiscard]] QString otherReasonText() const { return m_otherReasonText; }
    /** Keeps the first 128 characters. */
    void setOtherReasonText(const QString &text);
    [[nodiscard]] static int reasonLimit() { return reasonCharacterLimit; }

    /** Brings back the reason chosen before the last change (the cancelled "Other" comment). */
    Q_INVOKABLE void revertReason();
    /**
     * Has the earnings service price the shift (it fails towards nobody), then fills in the estimated
     * earnings line from the priced shift.
     */
    [[nodiscard]] QCoro::Task<void> loadEstimatedEarnings();
    /** loadEstimatedEarnings() for the screens. */
    Q_INVOKABLE void loadData();
    /**
     * Sends the release the confirmation names; one at a time (false when nothing was sent). When the
     * server accepted it, succeeded() is emitted and the shift's reload is posted on the schedule bus.
     */
    bool performRelease();
    /** performRelease() for the screens, which follow `busy` and the alert. */
    Q_INVOKABLE void confirmRelease();
    /** The confirmation alert whose confirm button runs confirmRelease(). */
    Q_INVOKABLE void requestConfirmation();

    [[nodiscard]] const ShiftDTOPtr &shift() const { return m_info.shift; }

Q_SIGNALS:
    void changed();

protected:
    void viewDidLoad() override { loadData(); }

private:
    [[nodiscard]] static QCoro::Task<void> priceShift(QPointer<MyScheduleReleaseShiftViewModel> self,
        std::shared_ptr<EstimatedEaringsServiceProtocol> earnings, ShiftDTOPtr shift);
    void showEstimatedEarnings();
    void resetPickerToDefaults();
    void selectFirstOfCurrentRange();
    [[nodiscard]] ShiftTradeReasonDTO reasonDTO() const;

    Info m_info;
    Dependencies m_deps;
    std::optional<std::pair<Instant, Instant>> m_interval;
    std::optional<PartialReleasePickerRange> m_range;
    QString m_navigationTitle;
    QString m_dateStr;
    QString m_estimatedEarnings;
    bool m_loading = false;
    Mode m_selectedMode = Mode::Entire;
    RangeMode m_partialMode = RangeMode::Start;
    std::vector<ShiftPartialReleaseBoundVM> m_currentRange;
    ShiftPartialReleaseBoundVM m_selectedItem;
    Reason m_reason = Reason::Personal;
    Reason m_previousReason = Reason::Personal;
    QString m_otherReasonText;
};

/** The reason kind of a picker row. */
[[nodiscard]] ShiftReleaseReasonType releaseReasonType(MyScheduleReleaseShiftViewModel::Reason reason);

} // namespace kv
