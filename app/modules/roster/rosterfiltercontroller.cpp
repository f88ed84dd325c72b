#include "rosterfiltercontroller.h"

#include "rosterfilterform.h"

namespace kv {

RosterFilterController::RosterFilterController(std::shared_ptr<const RosterModel> model, QObject *parent)
    : QObject(parent), m_model(std::move(model))
{
    Q_ASSERT(m_model);
}

RosterFilterController::~RosterFilterController() = default;

void RosterFilterController::open(const RosterViewerRights &rights)
{
    // A draft still open is dropped as Cancel drops it.
    if (m_form)
        m_form.release()->deleteLater();
    m_form = std::make_unique<RosterFilterForm>(*m_model, rights);
    Q_EMIT formChanged();
}

void RosterFilterController::closeFilter()
{
    if (!m_form)
        return;
    // The page's bindings may still read the form while the signal runs: it goes afterwards.
    m_form.release()->deleteLater();
    Q_EMIT formChanged();
}

void RosterFilterController::applyFilter()
{
    if (!m_form)
        return;
    m_form->save();
    closeFilter();
    Q_EMIT applied();
}

} // namespace kv
