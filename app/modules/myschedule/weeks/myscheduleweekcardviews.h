#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include "foundation/qmlid.h"
#include "uicomponents/tags/tag.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

// Declared only: moc reads this header.
struct ShiftTradeState;
struct MyScheduleWeekCard;
struct MyScheduleDayRow;
struct MyScheduleShiftsViewModel;
class AuthorizationProtocol;
class ShiftTimes;
class UserSettingsProtocol;
struct ScheduleConfigDTO;
struct ShiftDTO;

/** A status tag of a shift card: its text, already looked up, and its two colours. */
struct MyScheduleTag {
    QString name;
    QColor foregroundColor;
    QColor backgroundColor;

    bool operator==(const MyScheduleTag &) const = default;
    /** The kit's tag, as the tag views draw it. */
    [[nodiscard]] Tag asTag() const { return Tag{name, foregroundColor, backgroundColor}; }

    /** The tag of a trade state; `isMultipleRequest` matters only for a swap request. */
    [[nodiscard]] static MyScheduleTag tag(const ShiftTradeState &state, bool isMultipleRequest);
    [[nodiscard]] static MyScheduleTag releasedPendingPickupTag();
    [[nodiscard]] static MyScheduleTag releasedPendingApprovalTag();
    [[nodiscard]] static MyScheduleTag swappedPendingAcceptanceTag();
    [[nodiscard]] static MyScheduleTag swappedPendingApprovalTag();
    [[nodiscard]] static MyScheduleTag swapRequestTag();
    [[nodiscard]] static MyScheduleTag swapRequestsTag();
    [[nodiscard]] static MyScheduleTag pickedUpPendingApprovalTag();
    [[nodiscard]] static MyScheduleTag noteTag();
    [[nodiscard]] static MyScheduleTag anotherStoreTag();
    [[nodiscard]] static MyScheduleTag preApprovedOfferTag();
};

/** The colours of a shift card's line: its fill and its border. */
struct MyScheduleShiftStyle {
    Q_GADGET
    QML_VALUE_TYPE(myScheduleShiftStyle)
    Q_PROPERTY(QColor foregroundColor MEMBER foregroundColor CONSTANT)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor CONSTANT)
    Q_PROPERTY(QColor strokeColor MEMBER strokeColor CONSTANT)

public:
    QColor foregroundColor;
    QColor backgroundColor;
    QColor strokeColor;

    bool operator==(const MyScheduleShiftStyle &) const = default;

    [[nodiscard]] static MyScheduleShiftStyle defaultStyle();
    [[nodiscard]] static MyScheduleShiftStyle tradeStyle();
    [[nodiscard]] static MyScheduleShiftStyle pickedUpStyle();
    [[nodiscard]] static MyScheduleShiftStyle offeredStyle();
    /** The style of a shift's own trade state; none gives the default style. */
    [[nodiscard]] static MyScheduleShiftStyle style(const std::optional<ShiftTradeState> &state);
};

/** The kept part of a partly released shift, drawn under its card. */
struct MyScheduleRemainderCardView {
    Q_GADGET
    QML_VALUE_TYPE(myScheduleRemainderCardView)
    Q_PROPERTY(QString storeName MEMBER storeName CONSTANT)
    Q_PROPERTY(bool hasStoreName MEMBER hasStoreName CONSTANT)
    Q_PROPERTY(QString jobInfo MEMBER jobInfo CONSTANT)
    Q_PROPERTY(QString timeInterval MEMBER timeInterval CONSTANT)
    Q_PROPERTY(bool hasNote MEMBER hasNote CONSTANT)
    Q_PROPERTY(QString shiftId READ shiftIdText CONSTANT)
    Q_PROPERTY(QString accessibilityPrefix MEMBER accessibilityPrefix CONSTANT)
    Q_PROPERTY(kv::Tag noteTag READ noteTag CONSTANT)

public:
    QString storeName;
    bool hasStoreName = false;
    QString jobInfo;
    QString timeInterval;
    bool hasNote = false;
    qint64 shiftId = 0;
    QString accessibilityPrefix;

    /** Ids as QML numbers: whole numbers below 2^53 stay exact. */
    [[nodiscard]] QString shiftIdText() const { return qmlid::text(shiftId); }
    [[nodiscard]] static Tag noteTag() { return MyScheduleTag::noteTag().asTag(); }
};

/** One shift card of a day block. */
struct MyScheduleShiftCardView {
    Q_GADGET
    QML_VALUE_TYPE(myScheduleShiftCardView)
    Q_PROPERTY(QString cardId READ cardIdText CONSTANT)
    Q_PROPERTY(QString timeInterval MEMBER timeInterval CONSTANT)
    Q_PROPERTY(QString jobInfo MEMBER jobInfo CONSTANT)
    Q_PROPERTY(QString storeName MEMBER storeName CONSTANT)
    Q_PROPERTY(bool hasStoreName MEMBER hasStoreName CONSTANT)
    /** The kit's tag values, in display order. */
    Q_PROPERTY(QVariantList tags MEMBER tags CONSTANT)
    Q_PROPERTY(kv::MyScheduleShiftStyle style MEMBER style CONSTANT)
    Q_PROPERTY(bool hasRemainder MEMBER hasRemainder CONSTANT)
    Q_PROPERTY(kv::MyScheduleRemainderCardView remainder MEMBER remainder CONSTANT)
    Q_PROPERTY(QString accessibilityPrefix MEMBER accessibilityPrefix CONSTANT)
    Q_PROPERTY(int rowIndex MEMBER rowIndex CONSTANT)

public:
    /** The shift's id; the first open shift's for an open-shift row; 0 for kept parts and empty rows. */
    qint64 cardId = 0;
    QString timeInterval;
    QString jobInfo;
    QString storeName;
    bool hasStoreName = false;
    QVariantList tags;
    MyScheduleShiftStyle style;
    bool hasRemainder = false;
    MyScheduleRemainderCardView remainder;
    QString accessibilityPrefix;
    [[nodiscard]] QString cardIdText() const { return qmlid::text(cardId); }
    /** Where the card's row sits in its day's rows; a tap names it. */
    int rowIndex = -1;
};

/** One day of a week card. */
struct MyScheduleDayBlockView {
    Q_GADGET
    QML_VALUE_TYPE(myScheduleDayBlockView)
    Q_PROPERTY(QString dayId READ dayIdText CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(bool isLastDayInWeek MEMBER isLastDayInWeek CONSTANT)
    Q_PROPERTY(QString weekDay MEMBER weekDay CONSTANT)
    Q_PROPERTY(QString dayInMonth MEMBER dayInMonth CONSTANT)
    Q_PROPERTY(QString accessibilityPrefix MEMBER accessibilityPrefix CONSTANT)
    Q_PROPERTY(bool isNotLoaded MEMBER isNotLoaded CONSTANT)
    /** MyScheduleShiftCardView values, in the order of the day's rows. */
    Q_PROPERTY(QVariantList shiftCards MEMBER shiftCards CONSTANT)
    /** The auto-trade banners' texts ("Auto Pick up", "Auto Release") with their object names. */
    Q_PROPERTY(QStringList autoTradeTexts MEMBER autoTradeTexts CONSTANT)
    Q_PROPERTY(QStringList autoTradeNames MEMBER autoTradeNames CONSTANT)
    Q_PROPERTY(bool isAvailableShiftsShowed MEMBER isAvailableShiftsShowed CONSTANT)
    Q_PROPERTY(QString availableShiftsText MEMBER availableShiftsText CONSTANT)
    Q_PROPERTY(int availableRowIndex MEMBER availableRowIndex CONSTANT)
    Q_PROPERTY(QString availableShiftsPrefix MEMBER availableShiftsPrefix CONSTANT)
    Q_PROPERTY(bool hasTimeOffs MEMBER hasTimeOffs CONSTANT)
    Q_PROPERTY(QList<QString> timeOffLines MEMBER timeOffLines CONSTANT)
    Q_PROPERTY(bool isRegularShiftsShowed READ isRegularShiftsShowed CONSTANT)
    Q_PROPERTY(bool isAutoTradesShowed READ isAutoTradesShowed CONSTANT)
    Q_PROPERTY(bool isNoShiftsShowed READ isNoShiftsShowed CONSTANT)

public:
    qint64 dayId = 0;
    bool isToday = false;
    bool isLastDayInWeek = false;
    QString weekDay;
    QString dayInMonth;
    QString accessibilityPrefix;
    bool isNotLoaded = false;
    QVariantList shiftCards;
    QStringList autoTradeTexts;
    QStringList autoTradeNames;
    bool isAvailableShiftsShowed = false;
    QString availableShiftsText;
    /** The row an open-shift tap opens; -1 for none. */
    int availableRowIndex = -1;
    /** The open-shifts card's own prefix: "MMM, d" of its first open-shift row, like a shift card's. */
    QString availableShiftsPrefix;
    bool hasTimeOffs = false;
    /** The time off's own lines, in the order of its texts, the empty ones left out. */
    QStringList timeOffLines;

    [[nodiscard]] QString dayIdText() const { return qmlid::text(dayId); }
    [[nodiscard]] bool isRegularShiftsShowed() const { return !shiftCards.isEmpty(); }
    [[nodiscard]] bool isAutoTradesShowed() const { return !autoTradeTexts.isEmpty(); }
    [[nodiscard]] bool isNoShiftsShowed() const
    {
        return shiftCards.isEmpty() && !isAvailableShiftsShowed && autoTradeTexts.isEmpty() && !hasTimeOffs;
    }
};

/** One week card: its heading, its summary tiles and its day blocks. */
struct MyScheduleWeekCardView {
    Q_GADGET
    QML_VALUE_TYPE(myScheduleWeekCardView)
    Q_PROPERTY(int weekId MEMBER weekId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString scheduledHours MEMBER scheduledHours CONSTANT)
    Q_PROPERTY(QString postedSchedules MEMBER postedSchedules CONSTANT)
    Q_PROPERTY(bool isAllPosted MEMBER isAllPosted CONSTANT)
    Q_PROPERTY(bool hasScheduledHours MEMBER hasScheduledHours CONSTANT)
    Q_PROPERTY(bool isMyPayShowed MEMBER isMyPayShowed CONSTANT)
    Q_PROPERTY(bool isNotLoaded MEMBER isNotLoaded CONSTANT)
    /** MyScheduleDayBlockView values, in the order of the week's days. */
    Q_PROPERTY(QVariantList days MEMBER days CONSTANT)
    Q_PROPERTY(int dayCount READ dayCount CONSTANT)

public:
    int weekId = 0;
    QString title;
    QString scheduledHours;
    QString postedSchedules;
    bool isAllPosted = true;
    bool hasScheduledHours = false;
    bool isMyPayShowed = false;
    bool isNotLoaded = true;
    QVariantList days;

    [[nodiscard]] int dayCount() const { return static_cast<int>(days.size()); }
    /** The day at `index`; an empty one beyond the week's days. */
    [[nodiscard]] Q_INVOKABLE kv::MyScheduleDayBlockView dayAt(int index) const;
};

/** "37.50" for a fractional number of hours, "40" for a whole one. */
[[nodiscard]] QString myScheduleHoursText(double hours);
/** The open-shift row's text: the count and "Shift Available" or "Shifts Available". */
[[nodiscard]] QString myScheduleAvailableShiftsText(int count);

/**
 * Turns a week of the list into what its card draws: texts formatted in the store's zone, tags,
 * styles and which blocks each day shows. Reads the session's zone, today and rights, and the user's
 * shift view, at each call.
 */
class MyScheduleWeekCardViews {
public:
    /** Without user settings a card's job line is the job's name alone. */
    explicit MyScheduleWeekCardViews(
        std::shared_ptr<AuthorizationProtocol> auth, std::shared_ptr<UserSettingsProtocol> userSettings = nullptr);

    /**
     * `times`, when given and in the session's zone, is the week's load's: the cards then reuse the
     * shifts' times it has worked out. `config` names the shifts' jobs, locations and schedules.
     */
    [[nodiscard]] MyScheduleWeekCardView week(const MyScheduleWeekCard &card, const QString &title,
        const ShiftTimes *times = nullptr, std::shared_ptr<const ScheduleConfigDTO> config = nullptr) const;
    [[nodiscard]] MyScheduleDayBlockView day(const MyScheduleDayRow &day, bool isLoading, bool isLast,
        const QString &zone, std::shared_ptr<const ScheduleConfigDTO> config = nullptr) const;

    /**
     * A card's job line: two of the job, its location and the schedule, as the user's shift view
     * picks them ("JobLocationShiftView", "ScheduleJobShiftView", "ScheduleLocationShiftView"),
     * joined with " · "; the job alone for any other view.
     */
    [[nodiscard]] static QString jobInfo(
        const ShiftDTO &shift, const ScheduleConfigDTO *config, const std::optional<QString> &shiftView);

private:
    /** What every day of one week reads: the zone's formatters and the session's rights, made once. */
    struct Week;
    [[nodiscard]] static MyScheduleDayBlockView day(
        const MyScheduleDayRow &day, bool isLoading, bool isLast, const Week &week);
    [[nodiscard]] Week weekContext(
        const QString &zone, const ShiftTimes *times, std::shared_ptr<const ScheduleConfigDTO> config) const;

    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<UserSettingsProtocol> m_userSettings;
};

} // namespace kv
