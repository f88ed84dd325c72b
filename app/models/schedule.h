#pragma once

#include "foundation/instant.h"
#include "foundation/simpledate.h"
#include "models/envelope.h"
#include "models/shift.h"

#include <QMap>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace kv::older {

/** One week of the employee's schedules. */
struct WeekSchedule {
    std::optional<Instant> weekStart;
    std::optional<Instant> weekEnd;
    /** Schedule name to its posting status ("posted" when posted). */
    QMap<QString, QString> schedules;
    /** Absent when the week has no hours. */
    std::optional<double> weekNetScheduledHours;
};

/** One system message of the schedule answer. */
struct ScheduleSystemMessage {
    /** From the "time" attribute in milliseconds since 1970; 0 when absent. */
    Instant time;
    QString type;
    /** None when the message carries no "title" attribute. */
    std::optional<QString> title;
    QString message;
};

/**
 * The employee's week schedule, read from the older schedule answer:
 *
 *     <envelope>
 *       <client-shift id="11"><label>Morning</label><time hour="6" minute="0">start</time>...</client-shift>
 *       <week start="ms" end="ms" netScheduledHours="32.5"><schedule name="Front">posted</schedule></week>
 *       <employee-shifts> <shift .../> </employee-shifts>     the employee's own shifts
 *       <available-shifts> <shift .../> </available-shifts>   shifts the employee may pick up
 *       <shared-shifts> <shift client-name="..." .../> </shared-shifts>   shifts in other stores
 *       <message time="ms" type="..." title="...">text</message>
 *     </envelope>
 *
 * A shift element carries the attributes of the day roster ("id" required, "role", "job", "location",
 * "owner", "ownerid", "name", "part", "trade", "phone", "targetEmployee", "hours", "timeoff", "double",
 * "offered"), a "date" child (day, month from 0, year, "long": the day's start in milliseconds), "time"
 * children whose text says "start" or "end" (hour, minute, ampm, full-hours, long: milliseconds into the
 * day) and "swap" children for inbound swap offers.
 */
class Schedule : public Envelope {
public:
    Schedule();

    /** Reads the answer at once; check `error` (and readError()) afterwards. */
    [[nodiscard]] static Schedule initFromData(QByteArrayView data);

    std::vector<ShiftPtr> allShifts;
    std::map<QString, ShiftPtr> shiftsById;
    std::vector<ClientShift> dayParts;
    std::map<QString, ClientShift> dayPartsMap;
    /** Day key and day-part index ("4.7.2024.0") to the employee's shifts. */
    std::map<QString, std::vector<ShiftPtr>> employeeShifts;
    /** The same for the shifts the employee may pick up. */
    std::map<QString, std::vector<ShiftPtr>> availableShifts;
    std::vector<ScheduleSystemMessage> systemMessages;
    std::vector<WeekSchedule> weekSchedules;
    std::optional<SimpleDate> lastWeekEndDate;

    [[nodiscard]] std::size_t getNumDayParts() const { return dayParts.size(); }
    /** The employee's shifts of that day and day-part index; none when there are none. */
    [[nodiscard]] const std::vector<ShiftPtr> *getShifts(const SimpleDate &day, unsigned part) const;
    /** The name of the day part with that id; none when there is none. */
    [[nodiscard]] std::optional<QString> getDayPartNameById(const QString &dayPartId) const;
    /** "4.7.2024.0": the day's key, a dot and the day-part index. */
    [[nodiscard]] static QString shiftKey(const SimpleDate &day, unsigned part);

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    enum class Section { none, employee, available, shared };
    void startShift(const QXmlStreamAttributes &attributes);
    static void readSwapShift(Shift &shift, const QXmlStreamAttributes &attributes);
    void readTime(const QXmlStreamAttributes &attributes);
    void endShift();

    Section m_section = Section::none;
    std::optional<ClientShift> m_part;
    ShiftPtr m_shift;
    double m_dayStartMilliseconds = 0;
    QMap<QString, QString> m_time;
    QString m_scheduleName;
};

} // namespace kv::older
