#pragma once

#include "rosterrowpresentation.h"

#include "dto/schedule/shiftsfilterdto.h"

#include <QAbstractListModel>
#include <QString>
#include <qqmlregistration.h>

#include <optional>
#include <variant>
#include <vector>

namespace kv {

class RosterModel;

/**
 * The roster's filter form: one day part at most, any schedules and jobs, and the health-survey
 * responses where the store runs the survey and the user may see them. Starts from the stored
 * filter; save() stores what is checked, and the roster shows the day through it.
 */
class RosterFilterForm final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster screen opens its filter")

public:
    enum class Kind { Header, Option };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, TitleRole, CheckedRole, IconRole };

    RosterFilterForm(const RosterModel &model, const RosterViewerRights &rights, QObject *parent = nullptr);
    ~RosterFilterForm() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    /** Checks or unchecks an option; a day part unchecks the other day parts. */
    Q_INVOKABLE void toggle(int row);
    /** Unchecks everything ("Reset filter"). */
    Q_INVOKABLE void reset();

    /** What the form holds now, as the filter. */
    [[nodiscard]] ShiftsFilterDTO formValue() const;
    /** Stores formValue() as the roster's filter. */
    void save();

private:
    using Value = std::variant<std::monostate, DayPartDTOPtr, ScheduleDTOPtr, JobDTOPtr, WellnessStatusAggregator>;
    struct Row {
        Kind kind = Kind::Header;
        QString title;
        QString icon;
        Value value;
        bool checked = false;
    };

    const RosterModel &m_model;
    std::vector<Row> m_rows;
    bool m_hasWellness = false;
};

} // namespace kv
