#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/** The kinds of rows of the older schedule's lists (QML reads them as OlderScheduleListViewController.RowKind). */
struct OlderScheduleRowKind {
    enum Kind {
        WeekHeader,
        Day,
        DayPart,
        OwnShift,
        AvailableShift,
        NoShifts,
        BulkOffer,
        /** A coworker's offer to swap a shift for one of the user's. */
        SwapOffer,
        /** A coworker asks the user to pick up a shift directly. */
        PickupRequest,
        /** A shift the store offers the user, taken or declined without a reason. */
        OfferedShift,
        /** The day's coworkers, under everything else. */
        Coworkers,
    };
};

/** One row of the week list: a week's header or one of its days with the day's shifts. */
struct OlderScheduleRow {
    Q_GADGET
    QML_VALUE_TYPE(olderScheduleRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString timeOff MEMBER timeOff CONSTANT)
    Q_PROPERTY(int weekIndex MEMBER weekIndex CONSTANT)
    Q_PROPERTY(int dayIndex MEMBER dayIndex CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool hasShifts MEMBER hasShifts CONSTANT)
    Q_PROPERTY(bool preApproved MEMBER preApproved CONSTANT)
    Q_PROPERTY(bool pickupRequest MEMBER pickupRequest CONSTANT)
    Q_PROPERTY(QString hoursText MEMBER hoursText CONSTANT)
    Q_PROPERTY(bool myPay MEMBER myPay CONSTANT)
    Q_PROPERTY(bool autoPickup MEMBER autoPickup CONSTANT)
    Q_PROPERTY(bool autoRelease MEMBER autoRelease CONSTANT)

public:
    int kind = 0;
    QString key;
    /** The week's header text, or the day's date text. */
    QString title;
    /** A day's own shifts, one line each. */
    QString subtitle;
    /** A day's available shifts, or "Requested Pickup" when one of them waits for the user's pick-up. */
    QString detail;
    /** A day's approved time off. */
    QString timeOff;
    int weekIndex = -1;
    int dayIndex = -1;
    bool today = false;
    /** The day shown in the tablet's detail pane. */
    bool selected = false;
    bool hasShifts = false;
    /** A shift of the day is offered to the user pre-approved, singly or in bulk. */
    bool preApproved = false;
    /** A coworker asks the user to pick up one of the day's shifts. */
    bool pickupRequest = false;
    /** A week's "Scheduled Hours: 22.50"; empty when the week has no scheduled hours. */
    QString hoursText;
    /** The week's hours line links to the week's pay estimate (the store has the pay integration). */
    bool myPay = false;
    /** A standing auto pick-up, or auto release, rule of the user's holds one of the day's day parts. */
    bool autoPickup = false;
    bool autoRelease = false;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const OlderScheduleRow &) const = default;
};

/**
 * One row of the day detail: a day part, one of the user's shifts, a coworker's swap offer for it, a pick-up
 * a coworker asks of the user, an available shift, an offered shift, a bulk offer, or none.
 */
struct OlderScheduleDetailRow {
    Q_GADGET
    QML_VALUE_TYPE(olderScheduleDetailRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString state MEMBER state CONSTANT)
    Q_PROPERTY(QString shiftId MEMBER shiftId CONSTANT)
    Q_PROPERTY(bool canPickUp MEMBER canPickUp CONSTANT)
    Q_PROPERTY(bool canCancelPickUp MEMBER canCancelPickUp CONSTANT)
    Q_PROPERTY(bool canRelease MEMBER canRelease CONSTANT)
    Q_PROPERTY(bool canSwap MEMBER canSwap CONSTANT)
    Q_PROPERTY(bool canCancelRelease MEMBER canCancelRelease CONSTANT)
    Q_PROPERTY(bool canCancelSwap MEMBER canCancelSwap CONSTANT)
    Q_PROPERTY(QString tradeId MEMBER tradeId CONSTANT)
    Q_PROPERTY(bool filtered MEMBER filtered CONSTANT)
    Q_PROPERTY(bool hasNote MEMBER hasNote CONSTANT)
    Q_PROPERTY(QString note MEMBER note CONSTANT)
    Q_PROPERTY(bool groupHeader MEMBER groupHeader CONSTANT)
    Q_PROPERTY(QString positions MEMBER positions CONSTANT)
    Q_PROPERTY(bool hasMealBreak MEMBER hasMealBreak CONSTANT)
    Q_PROPERTY(QString mealBreak MEMBER mealBreak CONSTANT)
    Q_PROPERTY(bool shiftCard MEMBER shiftCard CONSTANT)
    Q_PROPERTY(QString dayPartName MEMBER dayPartName CONSTANT)
    Q_PROPERTY(int minHeight MEMBER minHeight CONSTANT)

public:
    int kind = 0;
    QString key;
    /** The day part's name, or the shift's times. */
    QString title;
    /** Schedule, job and location; for a bulk offer also its free slots, on a line of their own. */
    QString subtitle;
    /** The store of a shift elsewhere, or the owner of an available shift. */
    QString detail;
    /** The trade state's text ("Requested Pickup", "Released", …). */
    QString state;
    QString shiftId;
    bool canPickUp = false;
    bool canCancelPickUp = false;
    /** One of the user's own shifts here without a trade: it may be released. */
    bool canRelease = false;
    /** The same shift may be offered in exchange for a coworker's. */
    bool canSwap = false;
    /** The user's release of this shift waits for a taker: it may be withdrawn. */
    bool canCancelRelease = false;
    /** The user's swap of this shift waits: it may be withdrawn. */
    bool canCancelSwap = false;
    /** The trade a swap offer's answer names. */
    QString tradeId;
    /** An empty row because the filter hides every open shift of its day part. */
    bool filtered = false;
    /** The user's shift has a note record (its "N" mark shows even when the text is empty). */
    bool hasNote = false;
    /** The note's text; the card shows it under "Shift Notes" only when it is not empty. */
    QString note;
    /** A day part row that heads one of its groups ("MY SHIFT", "AVAILABLE SHIFTS"), not the day part itself. */
    bool groupHeader = false;
    /** "Position(s) Cashier, Bagger": the labour positions of the user's posted record of the shift. */
    QString positions;
    /** The store's rules plan meals or breaks for the shift: the card shows their line, even an empty one. */
    bool hasMealBreak = false;
    /** The planned meals and breaks, one per line. */
    QString mealBreak;
    /** An untraded shift of the user's here: its card leads with the day part's block. */
    bool shiftCard = false;
    /** The day part's name in that block; empty when the shift names none. */
    QString dayPartName;
    /** The row is never drawn lower than this (points); taller when its texts need it. 0: by its texts. */
    int minHeight = 0;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const OlderScheduleDetailRow &) const = default;
};

/** One row of the swap list: a day's header, a coworker's shift of that day, or none. */
struct OlderScheduleSwapRow {
    Q_GADGET
    QML_VALUE_TYPE(olderScheduleSwapRow)
    Q_PROPERTY(bool header MEMBER header CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString shiftId MEMBER shiftId CONSTANT)

public:
    bool header = false;
    QString key;
    /** The day ("Thu, Dec 19"), the shift's times, or the text of an empty list. */
    QString title;
    /** Schedule, job and location. */
    QString subtitle;
    /** The coworker and the day part. */
    QString detail;
    /** Empty for a header and for the empty list's row. */
    QString shiftId;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const OlderScheduleSwapRow &) const = default;
};

} // namespace kv
