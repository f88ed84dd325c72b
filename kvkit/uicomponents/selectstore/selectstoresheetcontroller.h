#pragma once

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"
#include "uicomponents/selectstore/storelistmodel.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <optional>

namespace kv {

/**
 * What the "Select Store" sheet does with its model: the rows and their checkmark, a tap moving the
 * selection (nothing switches until "Done"), "Cancel" (logged, then clear()), "Done" (logged, then, with
 * the spinner up, manageStore() with the selection and clear()), the model's failure as an alert over the
 * sheet (its "OK" clears the failure), and the model's console address opened once per new value.
 *
 * One switch at a time: while one runs `switching` is true and "Done" does nothing.
 */
class SelectStoreSheetController : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(kv::SelectStoreViewModelProtocol *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(kv::SpinnerPresenterProtocol *spinnerPresenter READ spinnerPresenter WRITE setSpinnerPresenter NOTIFY
            spinnerPresenterChanged)
    Q_PROPERTY(kv::StoreListModel *stores READ stores CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool switching READ isSwitching NOTIFY switchingChanged)

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    explicit SelectStoreSheetController(QObject *parent = nullptr);
    ~SelectStoreSheetController() override;

    [[nodiscard]] SelectStoreViewModelProtocol *viewModel() const { return m_viewModel.data(); }
    void setViewModel(SelectStoreViewModelProtocol *viewModel);
    [[nodiscard]] SpinnerPresenterProtocol *spinnerPresenter() const { return m_spinner.data(); }
    void setSpinnerPresenter(SpinnerPresenterProtocol *spinner);
    [[nodiscard]] StoreListModel *stores() { return &m_stores; }
    [[nodiscard]] AlertPresenter *alerts() { return &m_alerts; }
    [[nodiscard]] bool isSwitching() const { return m_switching; }
    /** How the sheet opens an address; the desktop's handler by default. */
    void setUrlOpener(UrlOpener opener);

    /** The list came on screen: logged, and the row of the selection to bring into view (-1: none). */
    Q_INVOKABLE int listShown();
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void done();

Q_SIGNALS:
    void viewModelChanged();
    void spinnerPresenterChanged();
    void switchingChanged();

private:
    static QCoro::Task<void> runSwitch(QPointer<SelectStoreSheetController> sheet,
        QPointer<SelectStoreViewModelProtocol> model, QPointer<SpinnerPresenterProtocol> spinner);
    void modelChanged();
    void setSwitching(bool switching);

    QPointer<SelectStoreViewModelProtocol> m_viewModel;
    QPointer<SpinnerPresenterProtocol> m_spinner;
    StoreListModel m_stores;
    AlertPresenter m_alerts;
    UrlOpener m_openUrl;
    std::optional<QUrl> m_lastAboveStoreUrl;
    bool m_errorShown = false;
    bool m_switching = false;
};

} // namespace kv
