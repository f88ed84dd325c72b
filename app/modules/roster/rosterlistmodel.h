#pragma once

#include "rosterrowtexts.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFont>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <vector>

namespace kv {

/**
 * The roster list as the screen draws it: headings, rows, the rows an expanded row opens and the day
 * notes, one entry each. Updates are diffed by each entry's key, so a row keeps its place and its
 * delegate while its texts change; only a changed order resets the list.
 */
class RosterListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster screen's controller owns its list")

public:
    enum class Kind {
        DayNotesHeader,
        DayNote,
        DayPart,
        Schedule,
        Row,
        OtherShift,
        Contact,
        Empty,
        Search, ///< the search by employee, always the first entry
    };
    Q_ENUM(Kind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        KeyRole,
        TitleRole,
        SubtitleRole,
        BodyRole,
        PhoneRole,
        HoursRole,
        OvertimeRole,
        RemarkRole,
        ConsentRemarkRole,
        BadgesRole,
        NoteMarkRole,
        WellnessRole,
        PhotoRole,
        ExpandedRole,
        LastRole,
        PositionsRole,
        MealsRole,
        EditMarkRole,
        CanCallRole,
        CanEmailRole,
        ShiftIdRole,
        EmployeeIdRole,
        TitleFontRole,
        SubtitleFontRole,
        TextColorRole,
    };

    struct Entry {
        Kind kind = Kind::Empty;
        QString key; ///< the entry's identity in the list
        QString title;
        QString subtitle;
        QString body;
        RosterRowPresentation row;
        RosterOtherShiftPresentation other;
        RosterContactPresentation contact;
        /** The empty state's own look of its texts, as the roster model gives it. */
        QFont titleFont;
        QFont subtitleFont;
        QColor textColor;
        bool expanded = false;
        bool last = false; ///< the last of a day's notes, or of the shifts an expanded row opens
        std::int64_t shiftId = 0;
        bool operator==(const Entry &) const = default;
    };

    explicit RosterListModel(QObject *parent = nullptr);
    ~RosterListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** Replaces the entries with the fewest row changes the keys allow. */
    void setEntries(std::vector<Entry> entries);
    [[nodiscard]] const std::vector<Entry> &entries() const { return m_entries; }
    /** The position of the entry with that key; -1 when none. */
    Q_INVOKABLE int indexOfKey(const QString &key) const;

private:
    std::vector<Entry> m_entries;
};

} // namespace kv
