#pragma once

#include <QObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <qqmlregistration.h>

#include <utility>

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

/**
 * One line of a day in the week list: one of the user's shifts, or a day part's shifts to pick up, under
 * its day part's pill.
 */
struct OlderScheduleDayLine {
    Q_GADGET
    QML_VALUE_TYPE(olderScheduleDayLine)
    Q_PROPERTY(QString dayPartName MEMBER dayPartName CONSTANT)
    Q_PROPERTY(int dayPartIndex MEMBER dayPartIndex CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool preApproved MEMBER preApproved CONSTANT)
    Q_PROPERTY(bool pickupRequest MEMBER pickupRequest CONSTANT)
    Q_PROPERTY(bool iconSlot MEMBER iconSlot CONSTANT)
    Q_PROPERTY(QString tradeIcon MEMBER tradeIcon CONSTANT)
    Q_PROPERTY(QString tradeName MEMBER tradeName CONSTANT)
    Q_PROPERTY(bool hasNote MEMBER hasNote CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    /** The shift key of the line's day part ("14.6.2027.1"). */
    QString shiftKey;
    /** The user's shift of the line; empty for a day part's line. */
    QString shiftId;
    /** A shift of the user's (or one a coworker asks the user to pick up), not a day part's shifts to pick up. */
    bool ownShift = false;
    QString dayPartName;
    /** The line's place among the day's rows: the user's shifts by their start, then the day parts. */
    int dayPartIndex = -1;
    /** The shift's times and where it is worked, or how many shifts the day part has to pick up. */
    QString text;
    /** One of the day part's shifts is offered to the user pre-approved, singly or in bulk. */
    bool preApproved = false;
    /** A coworker asks the user to pick this shift up. */
    bool pickupRequest = false;
    /** The line keeps a slot for a trade's icon, empty while `tradeIcon` is. */
    bool iconSlot = false;
    /** "release", "swap" or "pickup"; empty for none. */
    QString tradeIcon;
    /** What the icon tells, as a screen reader reads it. */
    QString tradeName;
    /** The shift has a note record: the line carries its "N" badge. */
    bool hasNote = false;
    /** On a tablet, the day part the detail beside the list shows: its pill is drawn selected. */
    bool selected = false;

    bool operator==(const OlderScheduleDayLine &) const = default;
};

/** One row of the week list: a week's header or one of its days with the day's shifts. */
struct OlderScheduleRow {
    Q_GADGET
    QML_VALUE_TYPE(olderScheduleRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString titleLead MEMBER titleLead CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString timeOff MEMBER timeOff CONSTANT)
    Q_PROPERTY(int weekIndex MEMBER weekIndex CONSTANT)
    Q_PROPERTY(int dayIndex MEMBER dayIndex CONSTANT)
    Q_PROPERTY(bool today MEMBER today CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool hasShifts MEMBER hasShifts CONSTANT)
    Q_PROPERTY(QString hoursText MEMBER hoursText CONSTANT)
    Q_PROPERTY(bool myPay MEMBER myPay CONSTANT)
    Q_PROPERTY(bool allPosted MEMBER allPosted CONSTANT)
    Q_PROPERTY(bool autoPickup MEMBER autoPickup CONSTANT)
    Q_PROPERTY(bool autoRelease MEMBER autoRelease CONSTANT)
    Q_PROPERTY(QVariantList lines READ linesForQml CONSTANT)
    Q_PROPERTY(QStringList timeOffs MEMBER timeOffs CONSTANT)
    Q_PROPERTY(bool fullDayOff MEMBER fullDayOff CONSTANT)
    Q_PROPERTY(QString dateText MEMBER dateText CONSTANT)
    Q_PROPERTY(QString todayText MEMBER todayText CONSTANT)

public:
    int kind = 0;
    QString key;
    /** The week's header text, or the day's date text. */
    QString title;
    /** The start of a week's header, its title and the comma, drawn larger than the posting after it. */
    QString titleLead;
    /** A day's date alone, and on the list's first day the text that marks it as today. */
    QString dateText;
    QString todayText;
    /** The texts of the day's lines, one per line, each after its day part. */
    QString subtitle;
    /** A day's approved time off. */
    QString timeOff;
    int weekIndex = -1;
    int dayIndex = -1;
    bool today = false;
    /** The day shown in the tablet's detail pane. */
    bool selected = false;
    bool hasShifts = false;
    /** A week's "Scheduled Hours: 22.50"; empty when the week has no scheduled hours. */
    QString hoursText;
    /** The week's hours line links to the week's pay estimate (the store has the pay integration). */
    bool myPay = false;
    /** Every one of the store's schedules is posted for the week: its header shows the check, else a warning. */
    bool allPosted = false;
    /** A standing auto pick-up, or auto release, rule of the user's holds one of the day's day parts. */
    bool autoPickup = false;
    bool autoRelease = false;
    /** The day's lines: the user's shifts by their start, then the day parts with shifts to pick up. */
    QList<OlderScheduleDayLine> lines;
    /** The texts of the day's approved time off, each after the date (`timeOff` joins them). */
    QStringList timeOffs;
    /** The whole day is off: its date is drawn greyed. */
    bool fullDayOff = false;
    /**
     * What a phone's chooser offers for the day, one entry per line of the day as the detail orders them (a
     * day part with nothing to tell included): its title and the day part it opens.
     */
    QList<std::pair<QString, QString>> choices;

    [[nodiscard]] QVariantList linesForQml() const
    {
        QVariantList list;
        for (const OlderScheduleDayLine &line : lines)
            list << QVariant::fromValue(line);
        return list;
    }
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
