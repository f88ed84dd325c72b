#pragma once

#include "rosterrowtexts.h"

#include <QObject>
#include <qqmlregistration.h>

#include <memory>

namespace kv {

class RosterFilterForm;
class RosterModel;

/**
 * The roster's filter page: a draft of the stored filter (the health-survey responses, one day part,
 * schedules and jobs) with its reset, which asks "Reset the filter?" first. Cancel drops the draft; Done
 * stores it and tells the roster, which shows the day through it.
 */
class RosterFilterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the roster opens its filter")
    Q_MOC_INCLUDE("rosterfilterform.h")

    /** The draft's rows while the filter is open; none otherwise. */
    Q_PROPERTY(kv::RosterFilterForm *form READ form NOTIFY formChanged)
    Q_PROPERTY(bool filterShown READ filterShown NOTIFY formChanged)

public:
    explicit RosterFilterController(std::shared_ptr<const RosterModel> model, QObject *parent = nullptr);
    ~RosterFilterController() override;

    /** A new draft from the stored filter, with the rows `rights` let the user see. */
    void open(const RosterViewerRights &rights);

    [[nodiscard]] RosterFilterForm *form() const { return m_form.get(); }
    [[nodiscard]] bool filterShown() const { return m_form != nullptr; }

    /** Cancel: the draft goes and the stored filter stays. */
    Q_INVOKABLE void closeFilter();
    /** Done: stores the draft, closes, and says so. */
    Q_INVOKABLE void applyFilter();

Q_SIGNALS:
    void formChanged();
    /** The draft is the stored filter now. */
    void applied();

private:
    std::shared_ptr<const RosterModel> m_model;
    std::unique_ptr<RosterFilterForm> m_form;
};

} // namespace kv
