/*
 * Shows the edits a manager made as a list of cards and sends the user's answer for one card at a
 * time. Loading turns the cached edits into ready-made texts held by the list model, so the view
 * only binds to strings. An answer sets the busy flag, goes to the cache, and on success takes its
 * card out of the model. The header message is rebuilt from the number of cards left. When an
 * answer empties the list, the completion block runs.
 */
#include "uicore/punchedits/puncheditsviewcontroller.h"
#include "uicore/punchedits/puncheditsenvironment.h"

#include "datacache/kvdatacache.h"
#include "dto/account/decimal.h"
#include "foundation/dateformatter.h"
#include "foundation/instant.h"
#include "foundation/numberformatter.h"
#include "foundation/simpledate.h"
#include "models/punchedits.h"

#include <QCoreApplication>
#include <QHash>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace kv {

PunchEditsEnvironment::~PunchEditsEnvironment() = default;

namespace {

// English for the keys while the string table has no entry for them.
QString punchText(const char *key)
{
    // Qt's translate returns the key itself when it finds no translation, which is how a missing
    // entry is recognised.
    const QString translated = QCoreApplication::translate("Localizable", key);
    if (translated != QLatin1StringView(key))
        return translated;
    // The "%@" in the plural message marks where updateLabel() cuts the text to insert the count.
    static const QHash<QLatin1StringView, QString> english{{QLatin1StringView("PunchEditsTitle"), u"Punch Edits"_s},
        {QLatin1StringView("PunchEditsMessage1Item"), u"A manager changed one of your punches. Please review it."_s},
        {QLatin1StringView("PunchEditsMessageNItems"), u"A manager changed %@ of your punches. Please review them."_s},
        {QLatin1StringView("PunchIn"), u"Punch In"_s}, {QLatin1StringView("PunchOut"), u"Punch Out"_s},
        {QLatin1StringView("Job"), u"Job"_s}, {QLatin1StringView("TotalHours"), u"Total Hours"_s},
        {QLatin1StringView("TotalPay"), u"Total Pay"_s}, {QLatin1StringView("ChangeType"), u"Change Type"_s},
        {QLatin1StringView("Original"), u"Original"_s}, {QLatin1StringView("Adjusted"), u"Adjusted"_s},
        {QLatin1StringView("Deleted"), u"Deleted"_s}, {QLatin1StringView("Added"), u"Added"_s},
        {QLatin1StringView("None"), u"None"_s}};
    // A key missing here too comes back as the key, since that is what `translated` holds by now.
    return english.value(QLatin1StringView(key), translated);
}

// The shared forms of the older screens: the time as the device writes hours and minutes, in the device's
// zone; the business day as "eee, MMM d" of the device's language, read as the day it is (UTC).
QString punchTime(const std::optional<Instant> &time, const QString &locale)
{
    // An open punch, for example one with no punch-out yet, reads "None" rather than blank.
    if (!time)
        return punchText("None");
    DateFormatter::Options options;
    options.locale = locale;
    // "jj" asks for the locale's own hour cycle: 5:30 PM in en_US, 17:30 in de_DE.
    return DateFormatter::withSkeleton(u"jjmm"_s, options).string(*time);
}

QString punchDay(const std::optional<SimpleDate> &day, const QString &locale)
{
    if (!day)
        return {};
    const QDate date(static_cast<int>(day->year), static_cast<int>(day->month), static_cast<int>(day->day));
    DateFormatter::Options options;
    options.locale = locale;
    options.timeZone = TimeZone::utc();
    return DateFormatter::withSkeleton(u"eeeMMMd"_s, options).string(date);
}

double punchDecimal(const Decimal &value)
{
    // Goes through the decimal's text, and text that doesn't parse gives 0. Fit for display with
    // two decimals, not for exact sums.
    return value.toString().toDouble();
}

} // namespace

int PunchEditCardsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows have no children, so a valid parent must report 0.
    return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant PunchEditCardsModel::data(const QModelIndex &index, int role) const
{
    // The sign is tested before the cast, because a negative row would turn into a huge unsigned
    // index.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= m_cards.size())
        return {};
    const PunchEditCard &card = m_cards[static_cast<std::size_t>(index.row())];
    switch (role) {
    case DateTextRole:
        return card.dateText;
    case AcknowledgeOnlyRole:
        return card.acknowledgeOnly;
    case TitlesRole:
        return card.titles;
    case RecordedRole:
        return card.recorded;
    case AdjustedRole:
        return card.adjusted;
    default:
        return {};
    }
}

QHash<int, QByteArray> PunchEditCardsModel::roleNames() const
{
    // These names are what QML delegates bind to. The pending id has no role, so the view refers
    // to a card by its row.
    return {{DateTextRole, "dateText"}, {AcknowledgeOnlyRole, "acknowledgeOnly"}, {TitlesRole, "titles"},
        {RecordedRole, "recorded"}, {AdjustedRole, "adjusted"}};
}

void PunchEditCardsModel::reset(std::vector<PunchEditCard> cards)
{
    // The swap must sit between the begin and end calls, or attached views keep rows that no
    // longer exist.
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
}

void PunchEditCardsModel::removeCard(std::int64_t pendingId)
{
    // Looks the card up by id, not by row, so it still finds the right one if rows moved while the
    // request was out. An unknown id changes nothing.
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        if (m_cards[i].pendingId != pendingId)
            continue;
        // The range is inclusive, so first and last are both i for one row. It has to be announced
        // before the erase.
        beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
        m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(i));
        endRemoveRows();
        return;
    }
}

// The environment is used without a null check, so it must be set. The cache may be null: the list
// is then empty and answers are ignored.
PunchEditsViewController::PunchEditsViewController(
    std::shared_ptr<PunchEditsEnvironment> environment, Dependencies dependencies, QObject *parent)
    : kv::ViewController(parent), m_environment(std::move(environment)), m_deps(std::move(dependencies))
{
}

PunchEditsViewController::~PunchEditsViewController() = default;

QString PunchEditsViewController::title() const
{
    return punchText("PunchEditsTitle");
}

PunchEditCard PunchEditsViewController::cardFor(
    const older::UserPunchEditsDTO &edits, const QString &currencyCode, const QString &localeId)
{
    PunchEditCard card;
    const std::optional<older::PunchEditDTO> &current = edits.currentPunchEdit;
    const std::optional<older::PunchEditDTO> &pending = edits.pendingPunchEdit;
    // Without a pending edit the id stays 0.
    if (pending)
        card.pendingId = pending->punchEditId;
    // The recorded punch decides the day. The pending one is asked only when there is no recorded
    // punch at all, not when the recorded one merely lacks a date.
    card.dateText
        = punchDay(current ? current->inBusinessDate : (pending ? pending->inBusinessDate : std::nullopt), localeId);
    card.acknowledgeOnly = pending && pending->status == older::PunchEditDTO::acknowledgeOnlyStatus;
    // The order must match the one in `column` below, as titles and values are paired by position.
    card.titles = {punchText("PunchIn"), punchText("PunchOut"), punchText("Job"), punchText("TotalHours"),
        punchText("TotalPay"), punchText("ChangeType")};
    // The store's currency whatever the device's region, always with cents.
    QString locale = localeId.isEmpty() ? QLocale::system().name() : localeId;
    // The ICU keyword overrides the region's currency: "en_GB" with "USD" becomes
    // "en_GB@currency=USD". With no code the locale's own currency stays.
    if (!currencyCode.isEmpty())
        locale += u"@currency="_s + currencyCode;
    NumberFormatter money = NumberFormatter::withStyle(NumberFormatter::Style::currency, locale);
    money.setFractionDigits(2);
    const auto column = [&money, &localeId](const std::optional<older::PunchEditDTO> &edit, bool withChange) {
        // Six blanks rather than an empty list, so a missing side still lines up with the six
        // titles.
        if (!edit)
            return QStringList{QString(), QString(), QString(), QString(), QString(), QString()};
        QString change;
        static const char *const changeTypes[] = {"Original", "Adjusted", "Deleted", "Added"};
        if (withChange && edit->changeType < 4)
            change = punchText(changeTypes[edit->changeType]);
        // Hours are written with a dot in any locale, 7.5 as "7.50", while the pay follows the
        // locale.
        return QStringList{punchTime(edit->inTime, localeId), punchTime(edit->outTime, localeId),
            edit->jobName.value_or(QString()), QString::number(punchDecimal(edit->totalHours), 'f', 2),
            money.string(punchDecimal(edit->totalPay)), change};
    };
    // The recorded side leaves its change type blank; only the adjusted side names one.
    card.recorded = column(current, false);
    card.adjusted = column(pending, true);
    return card;
}

void PunchEditsViewController::viewDidLoad()
{
    // The cards are a snapshot taken at load. Later changes of the cache don't reach them except
    // through send().
    std::vector<PunchEditCard> cards;
    const QString currency = m_environment->currencyCode();
    if (m_deps.cache) {
        for (const older::UserPunchEditsDTO &edits :
            m_deps.cache->punchEdits().value_or(std::vector<older::UserPunchEditsDTO>{})) {
            // Entries without a pending edit have nothing to answer and get no card.
            if (edits.pendingPunchEdit)
                cards.push_back(cardFor(edits, currency, m_deps.localeId));
        }
    }
    m_cards.reset(std::move(cards));
    updateLabel();
}

void PunchEditsViewController::updateLabel()
{
    const std::size_t count = m_cards.cards().size();
    // Only exactly one card uses the singular text; an empty list takes the other branch and
    // counts "0".
    if (count == 1) {
        m_before = punchText("PunchEditsMessage1Item");
        m_count.clear();
        m_after.clear();
    } else {
        const QString text = punchText("PunchEditsMessageNItems");
        // Split so that the count can be styled on its own: "A manager changed %@ of your
        // punches." with three cards gives "A manager changed ", "3" and " of your punches.".
        // Without the mark the whole text goes in front.
        const qsizetype at = text.indexOf(u"%@"_s);
        m_before = at < 0 ? text : text.left(at);
        m_count = QString::number(count);
        m_after = at < 0 ? QString() : text.mid(at + 2);
    }
    Q_EMIT listChanged();
}

void PunchEditsViewController::updatePunchEdit(int row, Answer answer)
{
    // One request at a time: taps are dropped while an answer is on its way, as are rows outside
    // the list.
    if (m_busy || row < 0 || static_cast<std::size_t>(row) >= m_cards.cards().size() || !m_deps.cache)
        return;
    const QString what = u"Acknowledge Punch"_s;
    m_environment->track(
        u"view_item"_s, QVariantMap{{u"item_category"_s, what}, {u"select_content"_s, what}, {u"item_name"_s, what}});
    // Set before send(), which starts running at once and clears the flag itself. Setting it
    // afterwards could leave the list busy for good.
    m_busy = true;
    Q_EMIT listChanged();
    // The id is passed by value, so the request doesn't depend on the row staying where it is.
    // Dropping the returned task doesn't cancel it.
    send(this, m_deps.cache, m_cards.cards()[static_cast<std::size_t>(row)].pendingId, static_cast<int>(answer));
}

// Static with a QPointer, because the controller may be destroyed while the request is out; no
// member may be touched after the await until `self` is checked.
QCoro::Task<void> PunchEditsViewController::send(
    QPointer<PunchEditsViewController> self, KVDataCache *cache, std::int64_t punchEditId, int option)
{
    auto update = cache->updatePunchEdit(punchEditId, option);
    const bool done = co_await std::move(update);
    if (!self)
        co_return;
    self->m_busy = false;
    // A failed answer keeps its card, and the signal reports the list as no longer busy, so the
    // user can try again.
    if (!done) {
        Q_EMIT self->listChanged();
        co_return;
    }
    self->m_cards.removeCard(punchEditId);
    if (self->m_cards.cards().empty()) {
        Q_EMIT self->listChanged();
        // Emptied before the call, so the completion runs at most once. Nothing touches `self`
        // afterwards, which lets the completion destroy the controller.
        if (auto completion = std::exchange(self->m_completion, nullptr))
            completion();
        co_return;
    }
    // Also emits listChanged, which tells the view that busy has ended.
    self->updateLabel();
}

} // namespace kv
