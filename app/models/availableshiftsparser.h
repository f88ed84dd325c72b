#pragma once

#include "foundation/instant.h"
#include "models/envelope.h"
#include "models/shift.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kv::older {

/**
 * Reads the older answers that list shifts of one day (the day roster, the working and not-working
 * staff of a day part, the shifts a shift can be swapped with): the store's day parts, every shift
 * grouped by business day and by role, and the ids of the employees who do not work.
 *
 *     <envelope>
 *       <client-shift id="11"><label>Morning</label><time hour="6" minute="0">start</time>...</client-shift>
 *       <shift id="501" role="Front" owner="house" part="11" trade="released" ...>
 *         <date day="4" month="6" year="2024" long="ms of the day's start"/>
 *         <time hour="7" minute="00" ampm="am" full-hours="7" long="ms into the day">start</time>
 *       </shift>
 *       <nonworking><employee id="18">Annie</employee></nonworking>
 *     </envelope>
 *
 * The parser may sit in a purgeable cache: it never discards its own content.
 */
class AvailableShiftsParser : public Envelope {
public:
    AvailableShiftsParser();

    [[nodiscard]] static AvailableShiftsParser initWithData(QByteArrayView data);

    /** base + "swaps/" + "M.D.YYYY" (the date's day in the device's calendar) + "/" + id + "/". */
    [[nodiscard]] static QString getAvailableSwapsURL(
        const QString &baseTradesURL, const QString &shiftId, Instant date);
    /** base + "roster/" + "M.D.YYYY" + "/" + id + "/". */
    [[nodiscard]] static QString getRosterURL(const QString &baseShiftsURL, const QString &partId, Instant date);

    std::vector<ClientShift> dayParts;
    std::map<QString, ClientShift> dayPartsMap;
    unsigned partsCount = 0;
    std::vector<ShiftPtr> allShifts;
    /** Keyed by the business day at 12:00 GMT. */
    std::map<Instant, std::vector<ShiftPtr>> shiftsByDay;
    std::map<QString, std::vector<ShiftPtr>> shiftsByRole;
    QStringList nonWorkingEmployees;
    /** Milliseconds since 1970 of the start of the day of the last "date" element. */
    double dateTimeInterval = 0;
    /** The attributes of the "time" elements of the shift or day part being read. */
    std::optional<QMap<QString, QString>> storage;
    unsigned accessCount = 0;

    /** A holder starts using the content: false when there is none to hold. */
    bool beginContentAccess();
    void endContentAccess();
    void discardContentIfPossible() {}
    [[nodiscard]] bool isContentDiscarded() const { return dayParts.empty(); }

protected:
    void didStartElement(const QString &name, const QXmlStreamAttributes &attributes) override;
    void didEndElement(const QString &name) override;
    [[nodiscard]] QStringList acceptedRootElements() const override;
    void discardParsedContent() override;

private:
    void startShift(const QXmlStreamAttributes &attributes);
    void endTime(const QString &which);
    void endShift();

    std::optional<ClientShift> m_dayPart;
    ShiftPtr m_shift;
};

} // namespace kv::older
