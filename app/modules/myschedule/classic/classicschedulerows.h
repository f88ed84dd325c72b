#pragma once

#include "foundation/qmlid.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <qqmlregistration.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

// Declared only: moc reads this header.
class AuthorizationProtocol;
struct MyScheduleDayRow;
struct MyScheduleShiftsViewModel;
struct MyScheduleWeekSection;
struct SchedulesInfoModel;

/** One shift row of a day in the classic list, with the texts it shows worked out once. */
struct ClassicShiftRow {
    Q_GADGET
    QML_VALUE_TYPE(classicShiftRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString segmentId READ segmentIdText CONSTANT)
    Q_PROPERTY(int kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool isShowed MEMBER isShowed CONSTANT)
    Q_PROPERTY(bool isScheduledInOtherStore MEMBER isScheduledInOtherStore CONSTANT)
    Q_PROPERTY(bool isRegular MEMBER isRegular CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString info MEMBER info CONSTANT)
    Q_PROPERTY(QString segmentTitle MEMBER segmentTitle CONSTANT)
    Q_PROPERTY(QString buttonTitle MEMBER buttonTitle CONSTANT)
    Q_PROPERTY(QString jobInfo MEMBER jobInfo CONSTANT)
    Q_PROPERTY(QString tradeBadge MEMBER tradeBadge CONSTANT)
    Q_PROPERTY(bool isNotes MEMBER isNotes CONSTANT)

public:
    /** Unique among the rows of one load: the start second, the kind and the row's place among rows alike. */
    QString key;
    /** The row's identity for the tablet's segment highlight: its key's hash within the run. */
    qint64 segmentId = 0;
    int kind = 0; ///< the ShiftItemType kind
    bool isShowed = false;
    bool isScheduledInOtherStore = false;
    bool isRegular = false;
    QString title;
    QString info;
    QString segmentTitle;
    QString buttonTitle;
    QString jobInfo;
    /** The trade badge's image name; empty for none. */
    QString tradeBadge;
    bool isNotes = false;

    [[nodiscard]] QString segmentIdText() const { return qmlid::text(segmentId); }
    bool operator==(const ClassicShiftRow &) const = default;
};

/** One day of a classic week section. */
struct ClassicDayRow {
    Q_GADGET
    QML_VALUE_TYPE(classicDayRow)
    Q_PROPERTY(QString dayId READ dayIdText CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isToday MEMBER isToday CONSTANT)
    Q_PROPERTY(bool isFullDayTimeOff MEMBER isFullDayTimeOff CONSTANT)
    Q_PROPERTY(QStringList timeOffs MEMBER timeOffs CONSTANT)
    Q_PROPERTY(bool hasAutoPickup MEMBER hasAutoPickup CONSTANT)
    Q_PROPERTY(bool hasAutoRelease MEMBER hasAutoRelease CONSTANT)
    Q_PROPERTY(bool isShowShifts MEMBER isShowShifts CONSTANT)
    Q_PROPERTY(QVariantList shiftRows MEMBER shiftRows CONSTANT)

public:
    std::int64_t dayId = 0; ///< whole seconds since 1970 of the day's midnight at the store
    QString title;
    bool isToday = false;
    bool isFullDayTimeOff = false;
    /** Each approved time-off text once, in the order first given. */
    QStringList timeOffs;
    bool hasAutoPickup = false;
    bool hasAutoRelease = false;
    bool isShowShifts = false;
    /** ClassicShiftRow values of the rows that show (empty day parts show nothing). */
    QVariantList shiftRows;

    [[nodiscard]] QString dayIdText() const { return qmlid::text(dayId); }
    bool operator==(const ClassicDayRow &) const = default;
};

/** One week of the classic list: its header, hours panel and days. */
struct ClassicWeekSection {
    Q_GADGET
    QML_VALUE_TYPE(classicWeekSection)
    Q_PROPERTY(int sectionId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isAllPosted MEMBER isAllPosted CONSTANT)
    Q_PROPERTY(bool isShowMyPayPanel MEMBER isShowMyPayPanel CONSTANT)
    Q_PROPERTY(QString myPayTitle MEMBER myPayTitle CONSTANT)
    Q_PROPERTY(bool isShowMyPayButton MEMBER isShowMyPayButton CONSTANT)
    Q_PROPERTY(QVariantList dayRows MEMBER dayRows CONSTANT)

public:
    int id = 0;
    QString title;
    bool isAllPosted = true;
    bool isShowMyPayPanel = false;
    QString myPayTitle;
    bool isShowMyPayButton = false;
    /** ClassicDayRow values, in date order. */
    QVariantList dayRows;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const ClassicWeekSection &) const = default;
};

/** One schedule's line on the week details. */
struct ClassicStatusRow {
    Q_GADGET
    QML_VALUE_TYPE(classicStatusRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isShowedDivider MEMBER isShowedDivider CONSTANT)

public:
    QString id; ///< the schedule's name
    QString statusName;
    QString title; ///< name, " - ", status
    bool isShowedDivider = true;

    bool operator==(const ClassicStatusRow &) const = default;
};

/** The week details: how many of the user's schedules are posted for a week, and each one's status. */
struct ClassicWeekDetails {
    Q_GADGET
    QML_VALUE_TYPE(classicWeekDetails)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isAllPosted MEMBER isAllPosted CONSTANT)
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)

public:
    QString title;
    bool isAllPosted = true;
    int totalSchedules = 0;
    int postedSchedules = 0;
    /** ClassicStatusRow values, sorted by name. */
    QVariantList rows;

    bool operator==(const ClassicWeekDetails &) const = default;
};

/** Turns the classic list's domain rows into the values its screens draw. */
class ClassicScheduleRows {
public:
    explicit ClassicScheduleRows(std::shared_ptr<AuthorizationProtocol> auth);

    /**
     * The row's texts. `sameKindBefore` counts the rows of the same kind starting in the same second
     * that came before it in the load, so that no two rows share a key.
     */
    [[nodiscard]] ClassicShiftRow shiftRow(const MyScheduleShiftsViewModel &row, int sameKindBefore) const;
    [[nodiscard]] ClassicDayRow dayRow(const MyScheduleDayRow &day, std::map<QString, int> &keysSeen) const;
    [[nodiscard]] ClassicWeekSection weekSection(
        const MyScheduleWeekSection &section, std::map<QString, int> &keysSeen) const;
    /** The rows of all weeks of one load, keys unique across them. */
    [[nodiscard]] QList<ClassicWeekSection> sections(const std::vector<MyScheduleWeekSection> &sections) const;

    /** The key of `row` before it is made unique: its start second and its kind. */
    [[nodiscard]] static QString baseKey(const MyScheduleShiftsViewModel &row);
    [[nodiscard]] static ClassicWeekDetails weekDetails(
        const QString &intervalTitle, const std::optional<SchedulesInfoModel> &schedulesInfo);
    /** "Scheduled Hours: 38.50". */
    [[nodiscard]] static QString myPayTitle(std::optional<double> totalHours);

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
};

} // namespace kv
