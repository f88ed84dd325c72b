/*
 * Lists the people who work a day part and those who don't, as two row models that a segment
 * switches between. A load goes through the data cache: olderCoworkersLoad refreshes it and hands
 * back the parser it then holds, and show() turns that parser into rows for both models at once.
 * The chosen day-part index is shared state: load() notes it at the start and compares it at the
 * end, so a late answer does not fill the wrong day part. User actions are logged here and then
 * passed on to the row models, which keep which row is unfolded.
 */
#include "olderschedulecoworkersviewcontroller.h"

#include "datacache/kvdatacache.h"
#include "models/availableshiftsparser.h"
#include "models/contactsparser.h"
#include "models/shift.h"
#include "shell/analytics/analyticseventlogger.h"
#include "shell/contacts/contactactionsservice.h"

#include "dto/account/kvperm.h"
#include "foundation/localized.h"
#include "mobilecore/session/authorizationprotocol.h"

#include <QCoro/QCoroTask>
#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kv {

namespace {

// Compared exactly, case included, with the owner name the server sends, so it must not be
// localized. A row with this name gets no contact data and cannot be unfolded.
const QString olderCoworkersHouseShift = u"House Shift"_s;

/** A phone the coworker can be called or texted on: present, not blank and not the server's "no number". */
QString olderCoworkerPhone(const std::optional<QString> &phone)
{
    // Trimming comes first, so " No Number " is caught by the comparison and yields an empty
    // string, just as a missing phone does.
    const QString trimmed = phone.value_or(QString()).trimmed();
    return trimmed.isEmpty() || trimmed.compare(u"no number"_s, Qt::CaseInsensitive) == 0 ? QString() : trimmed;
}

/** An address worth writing to: more than two characters. */
QString olderCoworkerEmail(const std::optional<QString> &email)
{
    // Unlike the phone, the value is not trimmed: "a@" has two characters and is dropped, and
    // anything longer passes as it stands.
    const QString value = email.value_or(QString());
    return value.size() > 2 ? value : QString();
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references could dangle after the first co_await. The result is null when the cache has gone.
QCoro::Task<std::shared_ptr<const older::AvailableShiftsParser>> olderCoworkersLoad(
    QPointer<KVDataCache> cache, QDate date, QString dayPartId)
{
    // Contacts are fetched only when none are held, and before the shifts, because show() takes
    // phones, emails and nicknames from them.
    if (cache && !cache->contactsParser()) {
        auto contacts = cache->contactsLoadDataWithRefresh(KVDataCacheRefreshPolicy::ifExpired);
        co_await std::move(contacts);
    }
    // The cache can be destroyed while the coroutine is suspended, so the QPointer is tested again
    // after each wait.
    if (!cache)
        co_return std::shared_ptr<const older::AvailableShiftsParser>();
    // Who works a day part changes as trades are taken: each showing asks the server again.
    auto load
        = cache->shiftScheduleWorkingNotWorkingLoadDataWithRefresh(KVDataCacheRefreshPolicy::always, date, dayPartId);
    co_await std::move(load);
    co_return cache ? cache->shiftsParserFromCacheFor(date, dayPartId)
                    : std::shared_ptr<const older::AvailableShiftsParser>();
}

} // namespace

// The index is clamped to the day parts given: with three parts, 7 becomes 2 and -1 becomes 0.
// Without day parts it is 0, which is not a valid index, so code that reads m_dayParts at it must
// test for an empty list first. Both row models are children of this object and go with it.
OlderScheduleCoworkersViewController::OlderScheduleCoworkersViewController(
    Dependencies deps, QDate date, std::vector<DayPart> dayParts, int dayPartIndex, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
    , m_date(date)
    , m_dayParts(std::move(dayParts))
    , m_dayPartIndex(std::clamp(dayPartIndex, 0, std::max(0, int(m_dayParts.size()) - 1)))
    , m_working(new CoworkerRowsModel(m_deps.contactActions, this))
    , m_notWorking(new CoworkerRowsModel(m_deps.contactActions, this))
{
    // Connected before load() below, so that a busy change raised by the first request is passed
    // on too.
    connect(&m_request, &ScreenRequest::busyChanged, this, &OlderScheduleCoworkersViewController::loadingChanged);
    // What the cache holds shows at once; the load brings the rest.
    if (m_deps.dataCache && !m_dayParts.empty())
        show(m_deps.dataCache->shiftsParserFromCacheFor(m_date, m_dayParts[size_t(m_dayPartIndex)].id).get());
    load();
}

OlderScheduleCoworkersViewController::~OlderScheduleCoworkersViewController() = default;

QStringList OlderScheduleCoworkersViewController::dayParts() const
{
    QStringList names;
    for (const DayPart &part : m_dayParts)
        names << part.name;
    return names;
}

void OlderScheduleCoworkersViewController::setDayPartIndex(int index)
{
    // An index out of range or already chosen changes nothing, so neither a signal nor another
    // request follows.
    if (index < 0 || index >= int(m_dayParts.size()) || index == m_dayPartIndex)
        return;
    // Set before the steps below, since show() and load() both read it. Emptying the lists keeps
    // the previous day part's people from standing under the new title while the load runs.
    m_dayPartIndex = index;
    fold();
    show(nullptr);
    Q_EMIT dayPartChanged();
    load();
}

void OlderScheduleCoworkersViewController::setSegment(int segment)
{
    // 0 is the working list and 1 the not-working one; other values are ignored.
    if ((segment != 0 && segment != 1) || segment == m_segment)
        return;
    m_segment = segment;
    const AnalyticsEventLogger analytics([logger = m_deps.analytics] { return logger; });
    if (segment != 0)
        analytics.logShiftDetailsNotWorkingThisDayClicked(onAvailableShifts());
    else
        analytics.logShiftDetailsWorkingThisDayClicked(onAvailableShifts());
    fold();
    Q_EMIT segmentChanged();
}

void OlderScheduleCoworkersViewController::toggle(int row)
{
    CoworkerRowsModel *rows = shown();
    const AnalyticsEventLogger analytics([logger = m_deps.analytics] { return logger; });
    // The unfolded id is compared before and after, because one tap can do two things: unfolding B
    // while A is open and closes logs "Collapse" and then "Expand". A tap that leaves the id as it
    // was logs nothing.
    const auto before = rows->expandedId();
    rows->toggle(row);
    const auto after = rows->expandedId();
    if (before && before != after)
        analytics.logShiftDetailsEmployeeContactClicked(onAvailableShifts(), u"Collapse"_s);
    if (after && after != before)
        analytics.logShiftDetailsEmployeeContactClicked(onAvailableShifts(), u"Expand"_s);
}

void OlderScheduleCoworkersViewController::contact(int row, CoworkerRowsModel::ContactAction action)
{
    CoworkerRowsModel *rows = shown();
    // The row is checked against the list now shown, so an index left over from a longer list
    // neither logs nor contacts anybody.
    if (row < 0 || row >= rows->rows().size())
        return;
    QString method;
    switch (action) {
    case CoworkerRowsModel::ContactAction::Call:
        method = u"Call"_s;
        break;
    case CoworkerRowsModel::ContactAction::Text:
        method = u"SMS"_s;
        break;
    case CoworkerRowsModel::ContactAction::Email:
        method = u"Email"_s;
        break;
    case CoworkerRowsModel::ContactAction::Message:
        method = u"KV message"_s;
        break;
    }
    AnalyticsEventLogger([logger = m_deps.analytics] {
        return logger;
    }).logShiftDetailsContactMethodClicked(onAvailableShifts(), method);
    rows->contact(row, action);
}

QString OlderScheduleCoworkersViewController::title() const
{
    if (m_dayParts.empty())
        return localized("Everyone Else").toUpper();
    // The format holds two "%@" marks, the day first and the day part second. Each replacement
    // looks for the first mark left, so their order decides which value lands where. In English, a
    // Tuesday 5 March gives "TUE, MAR 5".
    QString text = localized("EveryoneElseWithFormat");
    // The day as the day's own title reads it: its weekday, month and day.
    text.replace(text.indexOf(u"%@"_s), 2, QLocale().toString(m_date, u"ddd, MMM d"_s).toUpper());
    text.replace(text.indexOf(u"%@"_s), 2, m_dayParts[size_t(m_dayPartIndex)].name.toUpper());
    return text.toUpper();
}

void OlderScheduleCoworkersViewController::load()
{
    // Another store's day part lists nobody here; nothing is asked for it.
    if (m_dayParts.empty() || otherStore())
        return;
    // Date, index and id are copied so that the request keeps asking for what was chosen when it
    // began. If it started for index 0 and the user has since picked 1, the answer for 0 is not
    // shown and load() runs again for 1; if the user is back on 0 by then, it is shown.
    const QPointer<KVDataCache> cache = m_deps.dataCache;
    const QDate date = m_date;
    const int index = m_dayPartIndex;
    const QString dayPartId = m_dayParts[size_t(index)].id;
    m_request.run([cache, date, dayPartId] { return olderCoworkersLoad(cache, date, dayPartId); },
        [this, index](const std::shared_ptr<const older::AvailableShiftsParser> &parser) {
            // A day part chosen while this one loaded is loaded next.
            if (index == m_dayPartIndex)
                show(parser.get());
            else
                load();
        });
}

// Matches the status text exactly; a missing or unknown status leaves both texts empty, and the
// row then shows no trade.
OlderScheduleCoworkersViewController::TradeTexts OlderScheduleCoworkersViewController::tradeTexts(
    const older::Shift &shift)
{
    const QString trade = shift.tradeStatus.value_or(QString());
    TradeTexts texts;
    if (trade == u"released" || trade == u"releasedDirectly")
        texts.status = localized("ShiftReleasedNotPickedUp");
    else if (trade == u"releasedAccepted" || trade == u"directReleaseAccepted")
        texts.status = localized("ShiftReleasePending");
    else if (trade == u"requestedPickup")
        texts.status = localized("Shift Pickup (Pending Approval)");
    else if (trade == u"requestedPickupDenied")
        texts.status = localized("ShiftPickupDenied");
    else if (trade == u"requestedSwap")
        texts.status = localized("ShiftSwapNotAccepted");
    else if (trade == u"requestedSwapAccepted")
        texts.status = localized("ShiftSwapPending");
    // Only direct releases name a recipient: "releasedDirectly" with target Ana gives the
    // not-picked-up status and also "Released to: Ana".
    if (trade == u"releasedDirectly" || trade == u"directReleaseAccepted")
        texts.released = localized("Released to") + u": "_s + shift.targetEmployee.value_or(QString());
    return texts;
}

// Rebuilds both lists from scratch; a null parser leaves them empty.
void OlderScheduleCoworkersViewController::show(const older::AvailableShiftsParser *parser)
{
    // Fetched anew on each call, because the contacts may arrive only with the load, after the
    // constructor's first call.
    const auto contacts = m_deps.dataCache ? m_deps.dataCache->contactsParser() : nullptr;
    const auto contactOf = [&](const QString &id) { return contacts ? contacts->contactById(id) : nullptr; };
    const bool canMessage = m_deps.auth && m_deps.auth->hasEmployeePermission(KV_PERM::messageCoworkers);
    const QString partName = m_dayParts.empty() ? QString() : m_dayParts[size_t(m_dayPartIndex)].name;
    QList<CoworkerRow> working;
    QList<CoworkerRow> notWorking;
    if (parser) {
        // Schedule by schedule, as the store lists them.
        for (const auto &[role, shifts] : parser->shiftsByRole) {
            for (const older::ShiftPtr &shift : shifts) {
                if (!shift)
                    continue;
                CoworkerRow row;
                // Working rows are identified by shift id and not-working rows by employee id, so
                // ids are comparable only within one list. Text that is not a number becomes 0.
                row.id = shift->shiftId.toLongLong();
                row.name = shift->ownerName.value_or(QString());
                row.detail = shift->shiftDurationDisplayString(true);
                const TradeTexts trade = tradeTexts(*shift);
                row.job = shift->getScheduleJobLocationDisplayString();
                if (!trade.released.isEmpty())
                    row.job += u'\n' + trade.released;
                row.status = trade.status;
                row.dayPart = partName;
                const bool house = row.name == olderCoworkersHouseShift;
                if (!house) {
                    const auto contact = contactOf(shift->ownerId);
                    row.phone = contact ? olderCoworkerPhone(contact->phone) : QString();
                    row.email = contact ? olderCoworkerEmail(contact->email) : QString();
                    // Set only when the contact was found, so a row without one carries no
                    // employee id even though the shift names its owner.
                    row.employeeId = contact ? shift->ownerId : QString();
                    row.allowsMessage = canMessage;
                }
                // A coworker's row unfolds even with nothing to reach them by: the actions show disabled.
                row.selectable = !house;
                working << row;
            }
        }
        const auto &preferred = parser->nonWorkingPreferredNamesById;
        for (const QString &id : parser->nonWorkingEmployees) {
            CoworkerRow row;
            row.id = id.toLongLong();
            const auto contact = contactOf(id);
            // Without a map this is an empty iterator that must not be compared or read; the test
            // of `preferred` in the condition below comes first for that reason.
            const auto named = preferred ? preferred->find(id) : std::map<QString, QString>::const_iterator();
            // The name falls back in steps: a preferred name that is not blank, then the contact's
            // nickname, then the "NoName" text.
            if (preferred && named != preferred->end() && !named->second.trimmed().isEmpty())
                row.name = named->second.trimmed();
            else
                row.name = contact ? older::ContactsParser::getNickName(*contact) : localized("NoName");
            row.dayPart = partName;
            row.phone = contact ? olderCoworkerPhone(contact->phone) : QString();
            row.email = contact ? olderCoworkerEmail(contact->email) : QString();
            row.employeeId = contact ? id : QString();
            row.allowsMessage = canMessage;
            row.selectable = true;
            notWorking << row;
        }
    }
    m_working->setRows(std::move(working));
    m_notWorking->setRows(std::move(notWorking));
}

// Closes the open row of both lists, not just the shown one. The model knows the open row by id
// while toggle() takes an index, hence the search. It calls the models' own toggle(), so no
// "Collapse" event is logged for a fold the user did not ask for.
void OlderScheduleCoworkersViewController::fold()
{
    for (CoworkerRowsModel *list : {m_working, m_notWorking})
        if (const auto open = list->expandedId())
            for (int row = 0; row < list->rowCount(); ++row)
                if (list->rows().at(row).id == *open)
                    list->toggle(row);
}

} // namespace kv
