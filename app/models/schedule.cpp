#include "models/schedule.h"

#include "models/jsonvalue.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kv::older {

namespace {

std::optional<Instant> scheduleMilliseconds(const QXmlStreamAttributes &attributes, const QString &name)
{
    const auto text = attributeValue(attributes, name);
    if (!text || text->isEmpty())
        return std::nullopt;
    return Instant::fromMilliseconds(doubleValueOfText(*text));
}

const QStringList swapOfferKeys{QStringLiteral("owner"), QStringLiteral("tradeId"), QStringLiteral("status"),
    QStringLiteral("swapShiftPartId"), QStringLiteral("swaprole"), QStringLiteral("swapJob"),
    QStringLiteral("swaplocation"), QStringLiteral("swapShiftDate"), QStringLiteral("swapShiftStartHour"),
    QStringLiteral("swapShiftStartMinute"), QStringLiteral("swapShiftStartAmpm")};
const QStringList swapOfferEndKeys{
    QStringLiteral("swapShiftEndHour"), QStringLiteral("swapShiftEndMinute"), QStringLiteral("swapShiftEndAmpm")};

} // namespace

Schedule::Schedule() = default;

Schedule Schedule::initFromData(QByteArrayView data)
{
    Schedule schedule;
    schedule.parse(data);
    return schedule;
}

QString Schedule::shiftKey(const SimpleDate &day, unsigned part)
{
    return day.key() + QLatin1Char('.') + QString::number(part);
}

const std::vector<ShiftPtr> *Schedule::getShifts(const SimpleDate &day, unsigned part) const
{
    const auto it = employeeShifts.find(shiftKey(day, part));
    return it == employeeShifts.end() ? nullptr : &it->second;
}

std::optional<QString> Schedule::getDayPartNameById(const QString &dayPartId) const
{
    const auto it = dayPartsMap.find(dayPartId);
    if (it == dayPartsMap.end())
        return std::nullopt;
    return it->second.partName;
}

QStringList Schedule::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

void Schedule::discardParsedContent()
{
    allShifts.clear();
    shiftsById.clear();
    dayParts.clear();
    dayPartsMap.clear();
    employeeShifts.clear();
    availableShifts.clear();
    systemMessages.clear();
    weekSchedules.clear();
    lastWeekEndDate.reset();
    m_section = Section::none;
    m_part.reset();
    m_shift.reset();
}

void Schedule::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"employee-shifts") {
        m_section = Section::employee;
    } else if (name == u"available-shifts") {
        m_section = Section::available;
    } else if (name == u"shared-shifts") {
        m_section = Section::shared;
    } else if (name == u"client-shift") {
        m_part.emplace();
        m_part->shiftId = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        m_part->dayIndex = unsigned(dayParts.size());
        m_time.clear();
    } else if (name == u"shift") {
        startShift(attributes);
    } else if (name == u"date" && m_shift) {
        m_shift->day
            = unsigned(integerValueOfText(attributeValue(attributes, QStringLiteral("day")).value_or(QString())));
        // The server counts months from 0; adding after the cast keeps an absurd month from overflowing.
        m_shift->month
            = unsigned(integerValueOfText(attributeValue(attributes, QStringLiteral("month")).value_or(QString())))
            + 1U;
        m_shift->year
            = unsigned(integerValueOfText(attributeValue(attributes, QStringLiteral("year")).value_or(QString())));
        m_dayStartMilliseconds
            = doubleValueOfText(attributeValue(attributes, QStringLiteral("long")).value_or(QString()));
    } else if (name == u"time") {
        readTime(attributes);
    } else if (name == u"swap" && m_shift) {
        const auto tradeId = attributeValue(attributes, QStringLiteral("tradeId"));
        if (!tradeId || tradeId->isEmpty()) {
            failParse(QStringLiteral("A swap offer has no tradeId"));
            return;
        }
        QMap<QString, QString> offer;
        for (const QString &key : swapOfferKeys)
            if (const auto value = attributeValue(attributes, key))
                offer.insert(key, *value);
        bool allEnds = true;
        for (const QString &key : swapOfferEndKeys)
            allEnds = allEnds && attributes.hasAttribute(key);
        if (allEnds)
            for (const QString &key : swapOfferEndKeys)
                offer.insert(key, attributes.value(key).toString());
        if (!m_shift->inboundSwaps)
            m_shift->inboundSwaps.emplace();
        m_shift->inboundSwaps->insert(*tradeId, offer);
    } else if (name == u"week") {
        WeekSchedule week;
        week.weekStart = scheduleMilliseconds(attributes, QStringLiteral("start"));
        week.weekEnd = scheduleMilliseconds(attributes, QStringLiteral("end"));
        if (const auto hours = attributeValue(attributes, QStringLiteral("netScheduledHours"));
            hours && !hours->isEmpty())
            week.weekNetScheduledHours = doubleValueOfText(*hours);
        if (week.weekEnd)
            lastWeekEndDate = SimpleDate::initFromNSDate(*week.weekEnd);
        weekSchedules.push_back(std::move(week));
    } else if (name == u"schedule") {
        m_scheduleName = attributeValue(attributes, QStringLiteral("name")).value_or(QString());
    } else if (name == u"message") {
        ScheduleSystemMessage message;
        message.time = scheduleMilliseconds(attributes, QStringLiteral("time")).value_or(Instant());
        message.type = attributeValue(attributes, QStringLiteral("type")).value_or(QString());
        message.title = attributeValue(attributes, QStringLiteral("title"));
        systemMessages.push_back(std::move(message));
    }
}

void Schedule::startShift(const QXmlStreamAttributes &attributes)
{
    const auto id = attributeValue(attributes, QStringLiteral("id"));
    if (!id || id->isEmpty()) {
        failParse(QStringLiteral("A shift has no id"));
        return;
    }
    if (m_section == Section::shared) {
        auto shared = std::make_shared<SharedShift>();
        shared->storeName = attributeValue(attributes, QStringLiteral("client-name")).value_or(QString());
        m_shift = shared;
    } else {
        m_shift = std::make_shared<Shift>();
    }
    Shift &s = *m_shift;
    const auto text
        = [&](const char16_t *attribute) { return attributeValue(attributes, QString::fromUtf16(attribute)); };
    s.shiftId = *id;
    s.role = text(u"role");
    s.scheduleJob = s.role;
    s.jobJob = text(u"job");
    s.loc = text(u"location");
    s.owner = text(u"owner");
    s.ownerId = text(u"ownerid").value_or(QString());
    s.ownerName = text(u"name");
    s.partId = text(u"part").value_or(QString());
    s.tradeStatus = text(u"trade");
    s.tradeId = text(u"tradeId");
    s.phone = text(u"phone");
    s.targetEmployee = text(u"targetEmployee");
    s.house = s.owner == u"house";
    s.doubleShift = text(u"double") == u"true";
    s.offered = text(u"offered") == u"true";
    s.timeoff = text(u"timeoff") == u"true";
    if (const auto hours = text(u"hours"))
        s.hours = float(doubleValueOfText(*hours));
    readSwapShift(s, attributes);
    m_dayStartMilliseconds = 0;
    m_time.clear();
}

void Schedule::readSwapShift(Shift &s, const QXmlStreamAttributes &attributes)
{
    const auto text
        = [&](const char16_t *attribute) { return attributeValue(attributes, QString::fromUtf16(attribute)); };
    // A partner is only of use with an id to price it by and a day to tell: without them the shift keeps
    // its trade state and shows no partner.
    const auto id = text(u"swapShiftId");
    static const QRegularExpression decimal(QRegularExpression::anchoredPattern(u"[0-9]{1,18}"_s));
    if (!id || !decimal.match(*id).hasMatch())
        return;
    const QString dayText = text(u"swapShiftDate").value_or(QString()).trimmed();
    const QDate day = QDate::fromString(dayText, u"M/d/yyyy"_s);
    if (!day.isValid())
        return;
    s.swapShiftId = *id;
    s.swapShiftDate = day;
    s.swapShiftOwner = text(u"swapShiftOwner");
    s.swapShiftPartId = text(u"swapShiftPartId");
    s.swapScheduleJob = text(u"swaprole");
    s.swapJobJob = text(u"swapJob");
    s.swapLoc = text(u"swaplocation");
    s.swapShiftStartHour = text(u"swapShiftStartHour").value_or(QString());
    s.swapShiftStartMinute = text(u"swapShiftStartMinute").value_or(QString());
    s.swapShiftStartAmpm = text(u"swapShiftStartAmpm").value_or(QString());
    s.swapShiftEndHour = text(u"swapShiftEndHour").value_or(QString());
    s.swapShiftEndMinute = text(u"swapShiftEndMinute").value_or(QString());
    s.swapShiftEndAmpm = text(u"swapShiftEndAmpm").value_or(QString());
}

void Schedule::readTime(const QXmlStreamAttributes &attributes)
{
    for (const char16_t *key : {u"hour", u"minute"}) {
        const QString name = QString::fromUtf16(key);
        if (const auto value = attributeValue(attributes, name))
            m_time.insert(name, *value);
        else
            m_time.remove(name);
    }
    // An absent one keeps the value of an earlier time of the same shift or day part.
    for (const auto &[attribute, key] :
        {std::pair{u"ampm", u"ampm"}, std::pair{u"full-hours", u"fullHour"}, std::pair{u"long", u"long"}}) {
        if (const auto value = attributeValue(attributes, QString::fromUtf16(attribute)))
            m_time.insert(QString::fromUtf16(key), *value);
    }
}

void Schedule::didEndElement(const QString &name)
{
    const QString text = currentStringValue.value_or(QString());
    if (name == u"employee-shifts" || name == u"available-shifts" || name == u"shared-shifts") {
        m_section = Section::none;
    } else if (name == u"label" && m_part) {
        m_part->partName = text;
    } else if (name == u"time") {
        const bool isStart = text.trimmed() == u"start";
        const bool isEnd = text.trimmed() == u"end";
        if (!isStart && !isEnd)
            return;
        const unsigned hour = unsigned(integerValueOfText(m_time.value(QStringLiteral("hour"))));
        const unsigned minute = unsigned(integerValueOfText(m_time.value(QStringLiteral("minute"))));
        if (m_part && !m_shift) {
            (isStart ? m_part->startHour : m_part->endHour) = hour;
            (isStart ? m_part->startMinute : m_part->endMinute) = minute;
        } else if (m_shift) {
            Shift &s = *m_shift;
            const Instant moment = Instant::fromMilliseconds(
                m_dayStartMilliseconds + doubleValueOfText(m_time.value(QStringLiteral("long"))));
            const unsigned fullHour = unsigned(integerValueOfText(m_time.value(QStringLiteral("fullHour"))));
            if (isStart) {
                s.startHour = m_time.value(QStringLiteral("hour"));
                s.startMinute = m_time.value(QStringLiteral("minute"));
                s.startAmpm = m_time.value(QStringLiteral("ampm"));
                s.startFullHour = fullHour;
                s.start = moment;
            } else {
                s.endHour = m_time.value(QStringLiteral("hour"));
                s.endMinute = m_time.value(QStringLiteral("minute"));
                s.endAmpm = m_time.value(QStringLiteral("ampm"));
                s.endFullHour = fullHour;
                s.end = moment;
            }
        }
    } else if (name == u"shift") {
        endShift();
    } else if (name == u"client-shift" && m_part) {
        dayParts.push_back(*m_part);
        dayPartsMap[m_part->shiftId] = *m_part;
        m_part.reset();
        m_time.clear();
    } else if (name == u"schedule" && !weekSchedules.empty()) {
        weekSchedules.back().schedules.insert(m_scheduleName, text);
    } else if (name == u"message" && !systemMessages.empty()) {
        systemMessages.back().message = text;
    }
}

void Schedule::endShift()
{
    if (!m_shift)
        return;
    const ShiftPtr shift = std::move(m_shift);
    m_shift.reset();
    m_time.clear();
    allShifts.push_back(shift);
    shiftsById[shift->shiftId] = shift;
    const auto part = dayPartsMap.find(shift->partId);
    if (part == dayPartsMap.end() || shift->day == 0)
        return;
    const QString key
        = shiftKey(SimpleDate::initFromDate(shift->month, shift->day, shift->year), part->second.dayIndex);
    if (m_section == Section::available)
        availableShifts[key].push_back(shift);
    else
        employeeShifts[key].push_back(shift);
}

} // namespace kv::older
