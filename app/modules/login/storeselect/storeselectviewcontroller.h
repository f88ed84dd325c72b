#pragma once

#include "dto/util/storeid.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicomponents/scene/viewcontroller.h"

#include <QCoro/QCoroFwd>
#include <QStringList>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace kv {

class SpinnerPresenterProtocol;
class StoreChooserEnvironment;

/**
 * The store chooser: the user's stores sorted by name, a search field for long lists, the current store
 * marked, Done reporting the marked store's id and Cancel reporting none. On tablets a user with
 * store-console access also gets "Above Store Console" first, which hands over to the console in the
 * browser instead of reporting. The chooser never closes itself: its caller does, in the completion.
 */
class StoreSelectViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the login screen and the module front make the store chooser")

    Q_PROPERTY(QStringList filteredStoreNames READ filteredStoreNames NOTIFY listChanged)
    Q_PROPERTY(int selectedRow READ selectedRow NOTIFY listChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(bool searchVisible READ searchVisible NOTIFY listChanged)
    Q_PROPERTY(bool hideCancelButton READ hideCancelButton CONSTANT)
    Q_PROPERTY(int preferredContentHeight READ preferredContentHeight NOTIFY listChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using Completion = std::function<void(std::optional<StoreId> clientId)>;

    /** How the chooser shows: on a tablet (the store console row), and whether it can be left unchanged. */
    struct Options {
        bool isPad = false;
        bool hideCancelButton = true;
        /** The app's activity indicator, over the chooser while the store-console hand-off runs. */
        SpinnerPresenterProtocol *spinner = nullptr;
    };

    /** The rows per list height: 44 points a row, a fixed 616 from 14 rows. */
    [[nodiscard]] static int contentHeightFor(int rows);

    StoreSelectViewController(std::shared_ptr<StoreChooserEnvironment> environment, Options options,
        Completion completion, QObject *parent = nullptr);
    ~StoreSelectViewController() override;

    [[nodiscard]] const QStringList &filteredStoreNames() const { return m_filteredStoreNames; }
    [[nodiscard]] const QStringList &sortedStoreNames() const { return m_sortedStoreNames; }
    /** The row of the marked store in the listed rows; -1 when it is not listed. */
    [[nodiscard]] int selectedRow() const;
    [[nodiscard]] StoreId selectedId() const { return m_selectedId; }
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    [[nodiscard]] bool searchVisible() const { return m_sortedStoreNames.size() > 10; }
    [[nodiscard]] bool hideCancelButton() const { return m_options.hideCancelButton; }
    [[nodiscard]] int preferredContentHeight() const { return contentHeightFor(int(m_sortedStoreNames.size())); }
    [[nodiscard]] bool busy() const { return m_request.isBusy(); }
    /** The row the list scrolls to on appearance; -1: none. */
    [[nodiscard]] int findSelectedRow() const;
    [[nodiscard]] QString selectedStoreName() const;

    Q_INVOKABLE void didSelectRow(int row);
    Q_INVOKABLE void searchCancelled();
    Q_INVOKABLE void doneButtonPressed();
    Q_INVOKABLE void cancelButtonPressed();

    [[nodiscard]] static QString aboveStoreConsoleName();

Q_SIGNALS:
    void listChanged();
    void searchTextChanged();
    void busyChanged();
    /** The list scrolls the row to its top. */
    void scrollToRowRequested(int row);

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillAppear() override;

private:
    /** Hands over to the store console with a fresh token; one hand-off at a time. */
    void downloadASCToken();
    /** Marks the current store again after the hand-off, whatever its outcome. */
    void remarkCurrentStore();
    void openStoreConsole(const QByteArray &body);
    [[nodiscard]] StoreId currentStore() const;
    [[nodiscard]] std::optional<StoreId> idOf(const QString &name) const;

    std::shared_ptr<StoreChooserEnvironment> m_environment;
    Options m_options;
    Completion m_completion;
    std::map<QString, StoreId> m_allClients;
    QStringList m_sortedStoreNames;
    QStringList m_filteredStoreNames;
    /** The store console's entry has no store: it is listed under this id. */
    static constexpr StoreId consoleEntry{0};
    StoreId m_selectedId = consoleEntry;
    QString m_searchText;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
};

} // namespace kv
