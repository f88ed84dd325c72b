#pragma once

#include "tradeflowmodel.h"

#include "shell/analytics/analyticseventlogger.h"

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "partialrelease.h"

#include "dto/schedule/releasepossibleemployeedto.h"
#include "dto/schedule/shiftdto.h"
#include "dto/schedule/shifttradereasondto.h"
#include "foundation/instant.h"
#endif

#include <QPointer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kv {

class AuthorizationProtocol;
namespace older {
class Shift;
}
class ShiftTradeRequestsProtocol;
class ShiftTradeServiceProtocol;
class TimeZone;

/** Why a shift of the older screens cannot be released: its id or day part is no number, or it has no end. */
class ShiftReleaseRecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/** The shift being released in the older release modal; fixed once made. */
struct ShiftReleaseVM {
    std::int64_t shiftId = 0;
    Instant shiftStart;
    Instant shiftEnd;
    std::int64_t minutesDuration = 0;
    std::int64_t dayPartId = 0;
    QString dayPartName;
    std::optional<QString> dateAsTitle;
    std::optional<QString> job;
    std::optional<QString> location;
    std::optional<QString> jobLocationDisplay;
    std::optional<QString> shiftDurationDisplay;

    bool operator==(const ShiftReleaseVM &) const = default;
    [[nodiscard]] QString id() const { return QString::number(shiftId); }
    /** The bounds a partial release may use, in the store calendar. */
    [[nodiscard]] std::optional<PartialReleasePickerRange> partialPickerRange(const QString &timeZone) const;
};

/**
 * The release record of an older shift. Throws ShiftReleaseRecordError for a shift whose id or day
 * part is not a decimal number or that has no end, so no record of a shift that cannot be released exists.
 */
[[nodiscard]] ShiftReleaseVM generateReleaseVM(
    const older::Shift &shift, const QString &dayPartName, const QString &timeZone);

/**
 * The release record of a schedule shift as the day details hold it, with its day part and the line of
 * schedule, job, location and cost they show. Throws ShiftReleaseRecordError for a shift whose start or
 * end cannot be worked out in the store's zone.
 */
[[nodiscard]] ShiftReleaseVM generateReleaseVM(const ShiftDTO &shift, const QString &dayPartName,
    std::optional<QString> job, std::optional<QString> location, const QString &jobLine, const QString &timeZone);

/** A text the older screens read as a shift id; none for anything but a decimal number. */
[[nodiscard]] std::optional<std::int64_t> releaseShiftId(const QString &text);

/** Entire or partial release, in the order the segmented control shows them. */
enum class ReleaseType { entire, partial };
[[nodiscard]] QString itemDisplayName(ReleaseType type);

/** Who may take the shift: anyone, or one chosen coworker (compared by id only). */
struct ReleaseToType {
    std::optional<ReleasePossibleEmployeeDTO> employee;

    [[nodiscard]] std::optional<std::int64_t> employeeId() const;
    /** The coworker's name, or "Anyone". */
    [[nodiscard]] QString localizedValue() const;
    bool operator==(const ReleaseToType &other) const { return employeeId() == other.employeeId(); }
};

/** The request being composed in the release modal. */
struct ShiftReleaseState {
    std::int64_t minutesOffset = 0;
    ShiftTradeReasonDTO reason;
    ReleaseType releaseType = ReleaseType::entire;
    ReleaseToType releaseToType;
    /** The store switch for release to a chosen coworker; off without settings. */
    bool isReleaseToSpecificEmployeeEnabled = false;
};

/**
 * The coworkers a shift may be released to, narrowed by a search text, with the choice of one of them
 * or "Anyone". The "Anyone" row shows while its own text contains the search term (as typed, case kept).
 */
class ReleaseSelectEmployeeViewModel : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(QStringList employeeNames READ employeeNames NOTIFY changed)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY changed)
    Q_PROPERTY(bool anyoneSelected READ anyoneSelected NOTIFY changed)
    Q_PROPERTY(bool showAnyone READ showAnyone NOTIFY changed)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY changed)

public:
    ReleaseSelectEmployeeViewModel(std::int64_t shiftId, std::optional<std::int64_t> selectedEmployeeId,
        std::shared_ptr<ShiftTradeServiceProtocol> service, AnalyticsEventLogger::LoggerSource analytics = {},
        QObject *parent = nullptr);
    ~ReleaseSelectEmployeeViewModel() override;

    [[nodiscard]] const std::vector<ReleasePossibleEmployeeDTO> &employees() const { return m_employees; }
    [[nodiscard]] QStringList employeeNames() const;
    [[nodiscard]] std::optional<std::int64_t> selectedEmployeeId() const { return m_selectedEmployeeId; }
    [[nodiscard]] std::optional<ReleasePossibleEmployeeDTO> selectedEmployee() const;
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] bool anyoneSelected() const { return !m_selectedEmployeeId.has_value(); }
    [[nodiscard]] bool showAnyone() const { return m_showAnyone; }
    [[nodiscard]] QString searchString() const { return m_searchString; }
    void setSearchString(const QString &text);

    Q_INVOKABLE void selectRow(int row);
    Q_INVOKABLE void selectAnyone();
    /** Loads the coworkers; false when nothing was sent (a load runs). */
    bool loadData();
    Q_INVOKABLE void load();
    /** The help button and the first edit of the search field. */
    Q_INVOKABLE void logHelpClicked() const;
    Q_INVOKABLE void logSearchClicked() const;

Q_SIGNALS:
    void changed();

protected:
    void viewDidAppear() override { load(); }

private:
    void filterEmployees();

    std::int64_t m_shiftId;
    std::optional<std::int64_t> m_selectedEmployeeId;
    std::shared_ptr<ShiftTradeServiceProtocol> m_service;
    std::vector<ReleasePossibleEmployeeDTO> m_raw;
    std::vector<ReleasePossibleEmployeeDTO> m_employees;
    QString m_searchString;
    bool m_showAnyone = true;
    AnalyticsEventLogger m_analytics;
};

/**
 * The model of the older release modal: its record, the request state its rows change, the rows
 * themselves (built once), the confirmation text and the release (to anyone or to one coworker,
 * whole or from an offset). The release posts reloadData on the schedule bus when the server took it.
 */
class ShiftTradesHelper : public kv::TradeFlowModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the trade flow factory")

    Q_PROPERTY(bool hasReleaseTo READ hasReleaseTo NOTIFY changed)
    Q_PROPERTY(bool hasReleaseType READ hasReleaseType NOTIFY changed)
    Q_PROPERTY(QString releaseToText READ releaseToText NOTIFY changed)
    Q_PROPERTY(QString reasonTitle READ reasonTitle NOTIFY changed)
    Q_PROPERTY(bool isPartial READ isPartial WRITE setPartial NOTIFY changed)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY changed)
    Q_PROPERTY(QString dateTitle READ dateTitle CONSTANT)
    Q_PROPERTY(QString dayPartName READ dayPartName CONSTANT)
    /** The bar's second line: the day part, and " - Today" for a shift that starts today in the store. */
    Q_PROPERTY(QString navigationSubtitle READ navigationSubtitle CONSTANT)
    Q_PROPERTY(QString shiftDuration READ shiftDuration CONSTANT)
    Q_PROPERTY(QString jobLocation READ jobLocation CONSTANT)
    Q_PROPERTY(QStringList lowerBounds READ lowerBounds CONSTANT)
    Q_PROPERTY(QStringList upperBounds READ upperBounds CONSTANT)
    Q_PROPERTY(int reasonType READ reasonType NOTIFY changed)
    /** What the reason form's comment starts with: the reason's text for "Other", otherwise nothing. */
    Q_PROPERTY(QString reasonComment READ reasonComment NOTIFY changed)
    /** The reason that takes a comment. */
    Q_PROPERTY(int commentedReason READ commentedReason CONSTANT)
    /** Whether the coworker picker is open over the modal, and its model (the last one when closed). */
    Q_PROPERTY(bool coworkerPickerOpen READ isCoworkerPickerOpen NOTIFY coworkerPickerChanged)
    Q_PROPERTY(kv::ReleaseSelectEmployeeViewModel *coworkerPicker READ coworkerPicker NOTIFY coworkerPickerChanged)

public:
    /** The rows of the modal, in order. */
    enum class Item { caption, header, releaseTo, reason, releaseType };

    struct Dependencies {
        std::shared_ptr<AuthorizationProtocol> auth;
        std::shared_ptr<ShiftTradeRequestsProtocol> requests;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        /** Where the modal's button events go. */
        AnalyticsEventLogger::LoggerSource analytics;
        /** The coworkers the shift may go to, for the picker. */
        std::shared_ptr<ShiftTradeServiceProtocol> tradeService = nullptr;
    };

    ShiftTradesHelper(ShiftReleaseVM record, Dependencies deps, QObject *parent = nullptr);
    ~ShiftTradesHelper() override;

    [[nodiscard]] const ShiftReleaseVM &shiftReleaseVM() const { return m_record; }
    [[nodiscard]] const ShiftReleaseState &releaseState() const { return m_state; }
    [[nodiscard]] const std::vector<Item> &dataSource() const { return m_items; }
    [[nodiscard]] QStringList itemNames() const;
    [[nodiscard]] bool hasReleaseTo() const { return std::ranges::count(m_items, Item::releaseTo) > 0; }
    [[nodiscard]] bool hasReleaseType() const { return std::ranges::count(m_items, Item::releaseType) > 0; }

    /** Builds the rows; later calls keep the rows already built. */
    void prepareDataSource();

    void setReleaseType(ReleaseType type);
    [[nodiscard]] bool isPartial() const { return m_state.releaseType == ReleaseType::partial; }
    void setPartial(bool partial) { setReleaseType(partial ? ReleaseType::partial : ReleaseType::entire); }
    /** A bound chosen on the lower (beginning) or upper (end) side of the partial picker. */
    void chooseBound(const ShiftPartialReleaseBoundVM &bound, PartialReleaseRangeMode side);
    void setReason(ShiftTradeReasonDTO reason);
    /** The picker's choice; none is "Anyone". */
    void setReleaseTo(std::optional<ReleasePossibleEmployeeDTO> employee);
    [[nodiscard]] QString releaseToText() const { return m_state.releaseToType.localizedValue(); }
    [[nodiscard]] QString reasonTitle() const;

    [[nodiscard]] QString confirmationMessage() const;
    [[nodiscard]] QString dateTitle() const { return m_record.dateAsTitle.value_or(QString()); }
    [[nodiscard]] QString dayPartName() const { return m_record.dayPartName; }
    [[nodiscard]] QString navigationSubtitle() const { return m_navigationSubtitle; }
    [[nodiscard]] QString shiftDuration() const { return m_record.shiftDurationDisplay.value_or(QString()); }
    [[nodiscard]] QString jobLocation() const { return m_record.jobLocationDisplay.value_or(QString()); }
    /** The beginnings (earliest first) and the ends (latest first) the partial picker offers. */
    [[nodiscard]] QStringList lowerBounds() const;
    [[nodiscard]] QStringList upperBounds() const;
    /** A bound of the picker by its row: the lower side moves the beginning, the upper side the end. */
    Q_INVOKABLE void chooseLowerBound(int row);
    Q_INVOKABLE void chooseUpperBound(int row);
    [[nodiscard]] int reasonType() const { return static_cast<int>(m_state.reason.reasonType); }
    [[nodiscard]] QString reasonComment() const
    {
        return m_state.reason.reasonType == ShiftReleaseReasonType::other ? m_state.reason.reason : QString();
    }
    [[nodiscard]] static int commentedReason() { return static_cast<int>(ShiftReleaseReasonType::other); }
    /** The reason form's Done: false (nothing changes) while the comment is too long. */
    Q_INVOKABLE bool chooseReason(int type, const QString &comment);
    /**
     * The release-to row opens the coworker picker with the current choice; when the picker goes back,
     * its choice (a coworker, or none for "Anyone") becomes the release's.
     */
    Q_INVOKABLE void openCoworkerPicker();
    [[nodiscard]] ReleaseSelectEmployeeViewModel *coworkerPicker() const { return m_picker.data(); }
    [[nodiscard]] bool isCoworkerPickerOpen() const { return m_pickerOpen; }
    /** Sends the release; one at a time (false when nothing was sent). */
    bool releaseShift();
    Q_INVOKABLE void confirmRelease();
    /** "Action Confirmation" with the confirmation message; its "Confirm" runs confirmRelease(). */
    Q_INVOKABLE void requestConfirmation();

Q_SIGNALS:
    void changed();
    void coworkerPickerChanged();

private:
    void closeCoworkerPicker();

    ShiftReleaseVM m_record;
    std::optional<PartialReleasePickerRange> m_range;
    Dependencies m_deps;
    ShiftReleaseState m_state;
    std::vector<Item> m_items;
    QString m_navigationSubtitle;
    bool m_prepared = false;
    /** A child of the modal's model; it goes with deleteLater(), as its page may still be reading it. */
    QPointer<ReleaseSelectEmployeeViewModel> m_picker;
    bool m_pickerOpen = false;
};

/** A release reason picked on the older reason form; comments there may have up to 256 characters. */
struct ShiftTradeReasonFormValue {
    static constexpr int commentLimit = 256;
    /** None while the comment is too long (Done is off); "Other" without a comment keeps its own text. */
    [[nodiscard]] static std::optional<ShiftTradeReasonDTO> value(ShiftReleaseReasonType type, const QString &comment);
};

} // namespace kv
