#include "shell/selectstore/storechooserpresenter.h"

#include "uicore/reveal/revealfrontviewcontroller.h"

#include "mobilecore/async/threadhop.h"

namespace kv {

StoreChooserPresenter::StoreChooserPresenter(QUrl page, ChooserFactory makeChooser, QObject *parent)
    : QObject(parent), m_page(std::move(page)), m_makeChooser(std::move(makeChooser))
{
}

StoreChooserPresenter::~StoreChooserPresenter()
{
    delete m_controller.data();
}

void StoreChooserPresenter::present(
    RevealFrontViewController *front, bool asPopover, double popoverWidth, double popoverHeight)
{
    if (!front || m_controller || !m_makeChooser)
        return;
    QPointer<StoreChooserPresenter> self(this);
    QObject *controller = m_makeChooser([self](std::optional<StoreId> clientId) {
        if (self)
            self->finish(clientId);
    });
    if (!controller)
        return;
    m_controller = controller;
    m_front = front;
    m_asPopover = asPopover;
    m_popoverWidth = popoverWidth;
    m_popoverHeight = popoverHeight;
    Q_EMIT presentationChanged();
}

void StoreChooserPresenter::dismiss()
{
    if (m_controller)
        finish(std::nullopt);
}

void StoreChooserPresenter::finish(std::optional<StoreId> clientId)
{
    if (!m_controller)
        return;
    // The answer comes from inside one of the chooser's own calls: it goes once that call has returned.
    m_controller->deleteLater();
    m_controller.clear();
    const QPointer<RevealFrontViewController> front = std::exchange(m_front, nullptr);
    Q_EMIT presentationChanged();
    // The store is switched once the chooser has gone, as the user sees it leave.
    if (front)
        toThreadOf(front.data()).post([front, clientId] {
            if (front)
                front->storeChooserFinished(clientId);
        });
}

} // namespace kv
