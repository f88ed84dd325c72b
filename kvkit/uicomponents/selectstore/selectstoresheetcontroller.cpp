#include "uicomponents/selectstore/selectstoresheetcontroller.h"

#include "uicomponents/modifiers/erroralert.h"

#include <QCoro/QCoroTask>
#include <QDesktopServices>

namespace kv {

SpinnerPresenterProtocol::SpinnerPresenterProtocol(QObject *parent) : QObject(parent)
{
}

SpinnerPresenterProtocol::~SpinnerPresenterProtocol() = default;

SelectStoreViewModelProtocol::SelectStoreViewModelProtocol(QObject *parent) : QObject(parent)
{
}

SelectStoreViewModelProtocol::~SelectStoreViewModelProtocol() = default;

SelectStoreSheetController::SelectStoreSheetController(QObject *parent)
    : QObject(parent), m_openUrl([](const QUrl &url) { QDesktopServices::openUrl(url); })
{
}

SelectStoreSheetController::~SelectStoreSheetController() = default;

void SelectStoreSheetController::setViewModel(SelectStoreViewModelProtocol *viewModel)
{
    if (m_viewModel == viewModel)
        return;
    if (m_viewModel)
        disconnect(m_viewModel, nullptr, this, nullptr);
    m_viewModel = viewModel;
    // Only a change of the address opens it: one already there when the sheet comes is not opened.
    m_lastAboveStoreUrl = m_viewModel ? m_viewModel->aboveStoreURL() : std::nullopt;
    if (m_viewModel)
        connect(m_viewModel, &SelectStoreViewModelProtocol::changed, this, &SelectStoreSheetController::modelChanged);
    modelChanged();
    Q_EMIT viewModelChanged();
}

void SelectStoreSheetController::setSpinnerPresenter(SpinnerPresenterProtocol *spinner)
{
    if (m_spinner == spinner)
        return;
    m_spinner = spinner;
    Q_EMIT spinnerPresenterChanged();
}

void SelectStoreSheetController::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
}

void SelectStoreSheetController::modelChanged()
{
    if (!m_viewModel) {
        m_stores.update({}, std::nullopt);
        return;
    }
    m_stores.update(m_viewModel->displayStores(), m_viewModel->selectedStore());

    const std::optional<QUrl> aboveStore = m_viewModel->aboveStoreURL();
    if (aboveStore != m_lastAboveStoreUrl) {
        m_lastAboveStoreUrl = aboveStore;
        if (aboveStore && m_openUrl)
            m_openUrl(*aboveStore);
    }

    const std::optional<ErrorModel> error = m_viewModel->error();
    if (error && !m_errorShown) {
        m_errorShown = true;
        QPointer<SelectStoreViewModelProtocol> model = m_viewModel;
        m_alerts.present(errorAlert(&*error, std::nullopt, {}, [this, model] {
            m_errorShown = false;
            if (model)
                model->setError(std::nullopt);
        }));
    } else if (!error) {
        m_errorShown = false;
    }
}

int SelectStoreSheetController::listShown()
{
    if (m_viewModel)
        m_viewModel->logSelectStoreViewed();
    return m_stores.rowOfSelection();
}

void SelectStoreSheetController::select(int row)
{
    if (!m_viewModel || row < 0 || row >= m_stores.stores().size())
        return;
    m_viewModel->setSelectedStore(m_stores.stores().at(row));
    modelChanged();
}

void SelectStoreSheetController::cancel()
{
    if (!m_viewModel)
        return;
    m_viewModel->logSelectStoreCancelButtonClicked();
    m_viewModel->clear();
}

void SelectStoreSheetController::done()
{
    // A second "Done" while a switch runs would start a second switch on top of the first.
    if (!m_viewModel || m_switching)
        return;
    m_viewModel->logSelectStoreDoneButtonClicked();
    setSwitching(true);
    runSwitch(this, m_viewModel, m_spinner);
}

QCoro::Task<void> SelectStoreSheetController::runSwitch(QPointer<SelectStoreSheetController> sheet,
    QPointer<SelectStoreViewModelProtocol> model, QPointer<SpinnerPresenterProtocol> spinner)
{
    if (spinner)
        spinner->addActivityIndicator();
    if (model) {
        try {
            const std::optional<StoreItem> selected = model->selectedStore();
            co_await model->manageStore(selected);
        } catch (...) {
            // The model reports its failures through its error; nothing reaches the sheet.
        }
    }
    if (spinner)
        spinner->removeActivityIndicator();
    if (model)
        model->clear();
    if (sheet)
        sheet->setSwitching(false);
}

void SelectStoreSheetController::setSwitching(bool switching)
{
    if (m_switching == switching)
        return;
    m_switching = switching;
    Q_EMIT switchingChanged();
}

} // namespace kv
