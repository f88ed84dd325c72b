#pragma once

#include "rosterrowtexts.h"

#include "uicomponents/alerts/alertpresenter.h"

#include <QAbstractListModel>
#include <QString>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class RosterModel;
struct ShiftsFilterDTO;

/**
 * The roster's filter form: one day part at most, any schedules and jobs, and the health-survey
 * responses where the store runs the survey and the user may see them. Starts from the stored
 * filter; save() stores what is checked, and the roster shows the day through it.
 */
class RosterFilterForm : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster screen opens its filter")

    /** The form's own questions, drawn over the form. */
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)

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
    /** "Reset filter": asks "Reset the filter?"; its Reset unchecks everything, nothing is stored until Done. */
    Q_INVOKABLE void askReset();
    /** Unchecks everything. */
    Q_INVOKABLE void reset();
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }

    /** What the form holds now, as the filter. */
    [[nodiscard]] ShiftsFilterDTO formValue() const;
    /** Stores formValue() as the roster's filter. */
    void save();

private:
    struct Rows;

    const RosterModel &m_model;
    std::unique_ptr<Rows> m_d;
    AlertPresenter m_alerts;
};

} // namespace kv
