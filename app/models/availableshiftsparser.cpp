/*
 * Collects day parts, shifts and non-working employees from an XML envelope, and builds the
 * request paths for swaps and rosters. Start tags store attributes in m_dayPart, m_shift and the
 * scratch map storage; end tags turn them into finished records. A "time" element carries its
 * numbers as attributes and says by its text whether it is the start or the end. Within a shift,
 * "date" has to precede "time", because the shift's instants are the date's milliseconds plus the
 * time's.
 */
#include "models/availableshiftsparser.h"

#include "foundation/kvdatetime.h"
#include "foundation/simpledate.h"
#include "models/jsonvalue.h"

namespace kv::older {

namespace {

// Month, day and year without padding: month 7, day 3 and year 2024 give "7.3.2024". A missing
// component is written as 0.
QString availableShiftsDayPath(Instant date)
{
    const DateComponents c = KVDateTime::componentsFromDate(date);
    return QStringLiteral("%1.%2.%3").arg(c.month.value_or(0)).arg(c.day.value_or(0)).arg(c.year.value_or(0));
}

} // namespace

AvailableShiftsParser::AvailableShiftsParser() = default;

AvailableShiftsParser AvailableShiftsParser::initWithData(QByteArrayView data)
{
    AvailableShiftsParser parser;
    parser.parse(data);
    return parser;
}

// No slash is put after the base URL, so it has to end with one. Shift "5" on the day above adds
// "swaps/7.3.2024/5/".
QString AvailableShiftsParser::getAvailableSwapsURL(const QString &baseTradesURL, const QString &shiftId, Instant date)
{
    return baseTradesURL + QStringLiteral("swaps/") + availableShiftsDayPath(date) + QLatin1Char('/') + shiftId
        + QLatin1Char('/');
}

QString AvailableShiftsParser::getRosterURL(const QString &baseShiftsURL, const QString &partId, Instant date)
{
    return baseShiftsURL + QStringLiteral("roster/") + availableShiftsDayPath(date) + QLatin1Char('/') + partId
        + QLatin1Char('/');
}

// Refuses access when there are no day parts, and then the count stays as it was. Only a call that
// returned true should be matched by endContentAccess.
bool AvailableShiftsParser::beginContentAccess()
{
    if (dayParts.empty())
        return false;
    ++accessCount;
    return true;
}

void AvailableShiftsParser::endContentAccess()
{
    // A surplus call must not take the count below zero.
    if (accessCount > 0)
        --accessCount;
}

void AvailableShiftsParser::didStartElement(const QString &name, const QXmlStreamAttributes &attributes)
{
    if (name == u"client-shift") {
        m_dayPart.emplace();
        m_dayPart->shiftId = attributeValue(attributes, QStringLiteral("id")).value_or(QString());
        // Day parts are numbered from 0 in document order.
        m_dayPart->dayIndex = partsCount++;
        storage.emplace();
    } else if (name == u"shift") {
        startShift(attributes);
    } else if (name == u"date" && m_shift) {
        const auto number = [&](const char16_t *attribute) {
            return integerValueOfText(attributeValue(attributes, QString::fromUtf16(attribute)).value_or(QString()));
        };
        // Day "3", month "6" and year "2024" are stored as 3, 7 and 2024.
        m_shift->day = unsigned(number(u"day"));
        // The server counts months from 0; adding after the cast keeps an absurd month from overflowing.
        m_shift->month = unsigned(number(u"month")) + 1U;
        m_shift->year = unsigned(number(u"year"));
        dateTimeInterval = doubleValueOfText(attributeValue(attributes, QStringLiteral("long")).value_or(QString()));
    } else if (name == u"time" && storage) {
        // Hour and minute must not carry over: an absent one is removed, so an end time cannot
        // take the hour of the start time before it.
        for (const char16_t *key : {u"hour", u"minute"}) {
            const QString attribute = QString::fromUtf16(key);
            if (const auto value = attributeValue(attributes, attribute))
                storage->insert(attribute, *value);
            else
                storage->remove(attribute);
        }
        // An absent one keeps the value of an earlier time of the same shift or day part.
        for (const auto &[attribute, key] :
            {std::pair{u"ampm", u"ampm"}, std::pair{u"full-hours", u"fullHour"}, std::pair{u"long", u"long"}}) {
            if (const auto value = attributeValue(attributes, QString::fromUtf16(attribute)))
                storage->insert(QString::fromUtf16(key), *value);
        }
    } else if (name == u"employee") {
        if (const auto employeeId = attributeValue(attributes, QStringLiteral("id")))
            nonWorkingEmployees.append(*employeeId);
    }
}

void AvailableShiftsParser::startShift(const QXmlStreamAttributes &attributes)
{
    // A new object for each shift matters because finished shifts are kept as shared pointers;
    // reusing one would alter shifts already filed.
    m_shift = std::make_shared<Shift>();
    Shift &s = *m_shift;
    const auto text
        = [&](const char16_t *attribute) { return attributeValue(attributes, QString::fromUtf16(attribute)); };
    s.shiftId = text(u"id").value_or(QString());
    s.role = text(u"role");
    s.scheduleJob = s.role;
    s.jobJob = text(u"job");
    s.loc = text(u"location");
    s.owner = text(u"owner");
    s.ownerId = text(u"ownerid").value_or(QString());
    s.ownerName = text(u"name");
    s.partId = text(u"part").value_or(QString());
    s.tradeStatus = text(u"trade");
    s.phone = text(u"phone");
    s.targetEmployee = text(u"targetEmployee");
    // An absent owner compares unequal, so the flag is then false. The same holds for the "true"
    // comparisons below, which are exact and case-sensitive.
    s.house = s.owner == u"house";
    s.doubleShift = text(u"double") == u"true";
    if (const auto hours = text(u"hours"))
        s.hours = float(doubleValueOfText(*hours));
    s.timeoff = text(u"timeoff") == u"true";
    // A fresh map keeps the am/pm mark, full hour and milliseconds of an earlier shift out of this
    // one.
    storage.emplace();
}

void AvailableShiftsParser::endTime(const QString &which)
{
    const bool isStart = which == u"start";
    if ((!isStart && which != u"end") || !storage)
        return;
    const QString hour = storage->value(QStringLiteral("hour"));
    const QString minute = storage->value(QStringLiteral("minute"));
    // An open day part takes the time before any shift does, and it keeps only hour and minute, as
    // numbers.
    if (m_dayPart) {
        (isStart ? m_dayPart->startHour : m_dayPart->endHour) = unsigned(integerValueOfText(hour));
        (isStart ? m_dayPart->startMinute : m_dayPart->endMinute) = unsigned(integerValueOfText(minute));
        return;
    }
    if (!m_shift)
        return;
    Shift &s = *m_shift;
    const QString ampm = storage->value(QStringLiteral("ampm"));
    const unsigned fullHour = unsigned(integerValueOfText(storage->value(QStringLiteral("fullHour"))));
    // Both parts are milliseconds: a date of 86400000 and a time of 32400000 give 118800000, which
    // is 09:00 UTC on 2 January 1970.
    const Instant moment
        = Instant::fromMilliseconds(dateTimeInterval + doubleValueOfText(storage->value(QStringLiteral("long"))));
    if (isStart) {
        s.startHour = hour;
        s.startMinute = minute;
        s.startAmpm = ampm;
        s.startFullHour = fullHour;
        s.start = moment;
    } else {
        s.endHour = hour;
        s.endMinute = minute;
        s.endAmpm = ampm;
        s.endFullHour = fullHour;
        s.end = moment;
    }
}

void AvailableShiftsParser::endShift()
{
    if (!m_shift)
        return;
    // Taking the shift out of m_shift closes it, so later "date" or "time" elements cannot change
    // a filed shift.
    const ShiftPtr shift = std::move(m_shift);
    m_shift.reset();
    storage.reset();
    // The day, full and role collections share this one object, so a change made through one shows
    // in the others. A shift without a role is missing from the role index only.
    shiftsByDay[dateOnlyFromComponents(int(shift->year), int(shift->month), int(shift->day))].push_back(shift);
    allShifts.push_back(shift);
    if (shift->role)
        shiftsByRole[*shift->role].push_back(shift);
}

void AvailableShiftsParser::didEndElement(const QString &name)
{
    if (name == u"time") {
        endTime(currentStringValue.value_or(QString()).trimmed());
    } else if (name == u"label") {
        if (m_dayPart)
            m_dayPart->partName = currentStringValue.value_or(QString());
    } else if (name == u"shift") {
        endShift();
    } else if (name == u"client-shift") {
        if (m_dayPart) {
            // When an id repeats, the list keeps both day parts, while the map keeps the last one.
            dayParts.push_back(*m_dayPart);
            dayPartsMap[m_dayPart->shiftId] = *m_dayPart;
        }
        // endTime looks at m_dayPart first, so leaving it set would send the times of following
        // shifts to this day part.
        m_dayPart.reset();
        storage.reset();
    }
}

QStringList AvailableShiftsParser::acceptedRootElements() const
{
    return {QStringLiteral("envelope")};
}

// accessCount is left alone, so accesses still open can be ended afterwards. With the day parts
// gone, beginContentAccess refuses new ones until content is parsed again.
void AvailableShiftsParser::discardParsedContent()
{
    dayParts.clear();
    dayPartsMap.clear();
    partsCount = 0;
    allShifts.clear();
    shiftsByDay.clear();
    shiftsByRole.clear();
    nonWorkingEmployees.clear();
    dateTimeInterval = 0;
    storage.reset();
    m_dayPart.reset();
    m_shift.reset();
}

} // namespace kv::older
