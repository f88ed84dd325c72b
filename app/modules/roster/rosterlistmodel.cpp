/*
 * Serves the roster's entries to QML and works out which rows changed when a new list arrives.
 * setEntries() compares the old and new lists by key, then reports removals, insertions and
 * changed entries, so the delegates of kept entries survive. When keys repeat or the kept entries
 * come in another order, it resets the list instead. data() reads the requested role from the
 * entry whatever its kind; fields that a kind leaves unset answer with their defaults.
 */
#include "rosterlistmodel.h"

#include "foundation/qmlid.h"

#include <QHash>
#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace kv {

RosterListModel::RosterListModel(QObject *parent) : QAbstractListModel(parent)
{
}

RosterListModel::~RosterListModel() = default;

int RosterListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant RosterListModel::data(const QModelIndex &index, int role) const
{
    // Past this check the row number is a valid position in m_entries.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry &e = m_entries[std::size_t(index.row())];
    switch (Role(role)) {
    case KindRole:
        return QVariant::fromValue(e.kind);
    case KeyRole:
        return e.key;
    case TitleRole:
        return e.title;
    case SubtitleRole:
        return e.subtitle;
    case BodyRole:
        return e.body;
    case PhoneRole:
        // Both a contact strip and a roster row can carry a phone number, so the entry's kind
        // decides which one is meant.
        return e.kind == Kind::Contact ? e.contact.phone : e.row.phone;
    case HoursRole:
        return e.row.hours;
    case OvertimeRole:
        return e.row.overtime;
    case RemarkRole:
        return e.row.remark;
    case ConsentRemarkRole:
        return e.row.consentRemark;
    case BadgesRole: {
        // Each badge with its letter and colour, so every screen draws an attribute alike.
        QVariantList badges;
        for (const SchedulerAttribute attribute : e.row.badges)
            badges << QVariantMap{{u"letter"_s, attributeLetter(attribute)}, {u"color"_s, attributeColor(attribute)}};
        return badges;
    }
    case NoteMarkRole:
        return e.row.noteMark;
    case WellnessRole:
        return e.row.wellness;
    case PhotoRole:
        return e.row.photo;
    case ExpandedRole:
        return e.expanded;
    case LastRole:
        return e.last;
    case PositionsRole:
        return e.other.positions;
    case MealsRole:
        return e.other.mealsAndBreaks;
    case EditMarkRole:
        return e.other.editMark;
    case CanCallRole:
        return e.contact.canCall;
    case CanEmailRole:
        return e.contact.canEmail;
    // Ids go to the delegate as text: a JavaScript number would round a large one.
    case ShiftIdRole:
        return qmlid::text(e.shiftId);
    case EmployeeIdRole:
        return qmlid::text(e.contact.employeeId);
    case TitleFontRole:
        return e.titleFont;
    case SubtitleFontRole:
        return e.subtitleFont;
    case TextColorRole:
        return e.textColor;
    }
    return {};
}

// Delegates bind to these names, so a new role needs an entry here as well as a case in data().
QHash<int, QByteArray> RosterListModel::roleNames() const
{
    return {
        {KindRole, "kind"},
        {KeyRole, "key"},
        {TitleRole, "title"},
        {SubtitleRole, "subtitle"},
        {BodyRole, "body"},
        {PhoneRole, "phone"},
        {HoursRole, "hours"},
        {OvertimeRole, "overtime"},
        {RemarkRole, "remark"},
        {ConsentRemarkRole, "consentRemark"},
        {BadgesRole, "badges"},
        {NoteMarkRole, "noteMark"},
        {WellnessRole, "wellness"},
        {PhotoRole, "photo"},
        {ExpandedRole, "expanded"},
        {LastRole, "last"},
        {PositionsRole, "positions"},
        {MealsRole, "mealsAndBreaks"},
        {EditMarkRole, "editMark"},
        {CanCallRole, "canCall"},
        {CanEmailRole, "canEmail"},
        {ShiftIdRole, "shiftId"},
        {EmployeeIdRole, "employeeId"},
        {TitleFontRole, "titleFont"},
        {SubtitleFontRole, "subtitleFont"},
        {TextColorRole, "textColor"},
    };
}

int RosterListModel::indexOfKey(const QString &key) const
{
    // Takes the first match by a linear search, so the answer holds until the next setEntries().
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key)
            return int(i);
    return -1;
}

void RosterListModel::setEntries(std::vector<Entry> entries)
{
    // A set smaller than its list gives a repeated key away: a, b, b makes two keys for three
    // entries.
    QSet<QString> newKeys;
    for (const Entry &e : entries)
        newKeys.insert(e.key);
    QSet<QString> oldKeys;
    for (const Entry &e : m_entries)
        oldKeys.insert(e.key);
    // Keys name entries; a list with a repeated key cannot be diffed, nor can one whose kept
    // entries changed order.
    bool diffable = newKeys.size() == qsizetype(entries.size()) && oldKeys.size() == qsizetype(m_entries.size());
    if (diffable) {
        // Order is compared on the entries both lists share. Old a, b, c, d against new a, x, c, d
        // leaves a, c, d on both sides and is diffed; old a, c against new c, a differs and
        // resets.
        std::vector<QString> keptOld;
        for (const Entry &e : m_entries)
            if (newKeys.contains(e.key))
                keptOld.push_back(e.key);
        std::vector<QString> keptNew;
        for (const Entry &e : entries)
            if (oldKeys.contains(e.key))
                keptNew.push_back(e.key);
        diffable = keptOld == keptNew;
    }
    if (!diffable) {
        beginResetModel();
        m_entries = std::move(entries);
        endResetModel();
        return;
    }

    // Removals, last first so earlier positions stay valid; contiguous runs go in one step.
    for (int i = int(m_entries.size()) - 1; i >= 0;) {
        if (newKeys.contains(m_entries[std::size_t(i)].key)) {
            --i;
            continue;
        }
        // The run grows toward the front while its neighbours go too. Old a, b, c, d with new a,
        // d: d is kept, the run starts at 2 and grows to 1, rows 1 to 2 leave together, and the
        // walk goes on at 0.
        int first = i;
        while (first > 0 && !newKeys.contains(m_entries[std::size_t(first - 1)].key))
            --first;
        beginRemoveRows({}, first, i);
        // beginRemoveRows() takes the last row inclusively while erase() stops before its end,
        // hence the + 1.
        m_entries.erase(m_entries.begin() + first, m_entries.begin() + i + 1);
        endRemoveRows();
        i = first - 1;
    }

    // Insertions and changes, walking both lists together.
    for (std::size_t i = 0; i < entries.size();) {
        // The removals left the kept entries in their new order, and what lies before i already
        // matches the new list. A differing key at i therefore means that entries[i] is new.
        if (i < m_entries.size() && m_entries[i].key == entries[i].key) {
            // An entry equal in its fields sends no signal. For a changed one no roles are named,
            // which tells the view to read them all again.
            if (!(m_entries[i] == entries[i])) {
                m_entries[i] = std::move(entries[i]);
                const QModelIndex changed = index(int(i));
                Q_EMIT dataChanged(changed, changed);
            }
            ++i;
            continue;
        }
        // Neighbouring new entries go in as one run. Old a, d with new a, x, y, d: at i = 1 the
        // run grows to 2, stops before d, and x and y become rows 1 to 2.
        std::size_t last = i;
        while (last + 1 < entries.size() && !oldKeys.contains(entries[last + 1].key))
            ++last;
        beginInsertRows({}, int(i), int(last));
        for (std::size_t j = i; j <= last; ++j)
            m_entries.insert(m_entries.begin() + std::ptrdiff_t(j), std::move(entries[j]));
        endInsertRows();
        i = last + 1;
    }
}

} // namespace kv
