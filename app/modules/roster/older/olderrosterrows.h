#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

namespace kv {

/** The kinds of rows of the older roster's phone list (QML reads them as OlderRosterListViewController.RowKind). */
struct OlderRosterRowKind {
    enum Kind {
        DayNotesHeader,
        DayNote,
        DayPart,
        Schedule,
        Employee,
        ExpandedShift,
        Contact,
        NoShifts,
    };
};

/** One row of the older roster's phone list, as its delegate shows it. */
struct OlderRosterRow {
    Q_GADGET
    QML_VALUE_TYPE(olderRosterRow)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)
    Q_PROPERTY(QString hours MEMBER hours CONSTANT)
    Q_PROPERTY(QString overtime MEMBER overtime CONSTANT)
    Q_PROPERTY(QString employeeId MEMBER employeeId CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(bool timeoff MEMBER timeoff CONSTANT)
    Q_PROPERTY(bool released MEMBER released CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(bool expandable MEMBER expandable CONSTANT)
    Q_PROPERTY(bool canCall MEMBER canCall CONSTANT)
    Q_PROPERTY(bool canEmail MEMBER canEmail CONSTANT)
    Q_PROPERTY(bool canMessage MEMBER canMessage CONSTANT)
    Q_PROPERTY(bool open MEMBER open CONSTANT)

public:
    int kind = 0;
    /** The row's identity in the list. */
    QString key;
    /** Author, day part, schedule, employee name, shift time or the no-shifts text. */
    QString title;
    /** Creation text of a note, time range of an employee row, job and location of an expanded shift. */
    QString subtitle;
    /** A note's message, an employee row's schedule and location. */
    QString detail;
    QString phone;
    QString hours;
    /** The overtime text when the shift passes 40 hours; empty otherwise. */
    QString overtime;
    QString employeeId;
    /** The employee's photo; empty for none. */
    QUrl photo;
    bool timeoff = false;
    bool released = false;
    /** The employee row that is open. */
    bool selected = false;
    /** An employee row with an owner: it opens into the employee's shifts and contacts. */
    bool expandable = false;
    bool canCall = false;
    bool canEmail = false;
    bool canMessage = false;
    /** The notes header of an open notes section. */
    bool open = false;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const OlderRosterRow &) const = default;
};

} // namespace kv

namespace kv {

/** One row of the tablet chart: a schedule's title, or a shift with its employee's name and its bar. */
struct OlderRosterChartRow {
    Q_GADGET
    QML_VALUE_TYPE(olderRosterChartRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(bool header MEMBER header CONSTANT)
    Q_PROPERTY(int section MEMBER section CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString barText MEMBER barText CONSTANT)
    Q_PROPERTY(QString barMarkup MEMBER barMarkup CONSTANT)
    Q_PROPERTY(int startMinutes MEMBER startMinutes CONSTANT)
    Q_PROPERTY(int endMinutes MEMBER endMinutes CONSTANT)
    Q_PROPERTY(bool overtime MEMBER overtime CONSTANT)
    Q_PROPERTY(bool active MEMBER active CONSTANT)

public:
    QString key;
    /** The title of a schedule's section; `name` is the schedule. */
    bool header = false;
    /** The schedule's place among the day's schedules: odd sections are shaded. */
    int section = 0;
    QString name;
    QString barText;
    /** `barText` as styled text, its job part in bold. */
    QString barMarkup;
    /** Whole minutes from the axis' origin to the shift's start and end. */
    int startMinutes = 0;
    int endMinutes = 0;
    /** The shift passes 40 hours: the bar carries the overtime badge. */
    bool overtime = false;
    /** The row whose detail is open. */
    bool active = false;

    [[nodiscard]] QString diffIdentifier() const { return key; }
    bool operator==(const OlderRosterChartRow &) const = default;
};

/** A day part's band behind the chart's rows. */
struct OlderRosterBand {
    Q_GADGET
    QML_VALUE_TYPE(olderRosterBand)
    Q_PROPERTY(double x MEMBER x CONSTANT)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(bool lightBlue MEMBER lightBlue CONSTANT)

public:
    double x = 0;
    double width = 0;
    bool lightBlue = false;
};

/** What the employee detail shows of one shift and the ways to reach its employee. */
struct OlderRosterDetail {
    Q_GADGET
    QML_VALUE_TYPE(olderRosterDetail)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString scheduleLocation MEMBER scheduleLocation CONSTANT)
    Q_PROPERTY(QString stateCode MEMBER stateCode CONSTANT)
    Q_PROPERTY(QString hours MEMBER hours CONSTANT)
    Q_PROPERTY(QString overtime MEMBER overtime CONSTANT)
    Q_PROPERTY(QString phone MEMBER phone CONSTANT)
    Q_PROPERTY(QString email MEMBER email CONSTANT)
    Q_PROPERTY(QString employeeId MEMBER employeeId CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(bool canCall MEMBER canCall CONSTANT)
    Q_PROPERTY(bool canEmail MEMBER canEmail CONSTANT)
    Q_PROPERTY(bool showsMessage MEMBER showsMessage CONSTANT)

public:
    QString name;
    /** The shift's times, two spaces and its day part. */
    QString duration;
    QString scheduleLocation;
    /** A pending trade's state; empty without one. */
    QString stateCode;
    QString hours;
    /** The overtime part of the hours, shown in red; empty up to 40 hours. */
    QString overtime;
    /** The phone, or "No Number". */
    QString phone;
    /** The address, or "No Email". */
    QString email;
    QString employeeId;
    /** The employee's photo; empty for none. */
    QUrl photo;
    bool canCall = false;
    bool canEmail = false;
    /** The user may message coworkers: the message action is listed. */
    bool showsMessage = false;

    bool operator==(const OlderRosterDetail &) const = default;
};

} // namespace kv
