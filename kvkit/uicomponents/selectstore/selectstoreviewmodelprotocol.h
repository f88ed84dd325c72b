#pragma once

#include "dto/util/storeitem.h"
#include "mobilecore/util/errormodel.h"

#include <QCoro/QCoroFwd>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * The model the store switcher talks to. The kit owns no store data: which stores exist and in what order
 * (already filtered by the search text), which one is current, what switching does and what is logged all
 * belong to the model. A model announces every change through changed().
 */
class SelectStoreViewModelProtocol : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the app provides the store-switcher model")

    Q_PROPERTY(QString storeName READ storeName NOTIFY changed)
    Q_PROPERTY(bool isMultipleStore READ isMultipleStore NOTIFY changed)
    Q_PROPERTY(
        bool showingSelectStorePicker READ showingSelectStorePicker WRITE setShowingSelectStorePicker NOTIFY changed)
    Q_PROPERTY(QString searchString READ searchString WRITE setSearchString NOTIFY changed)

public:
    ~SelectStoreViewModelProtocol() override;

    /** The sheet's rows, filtered by the search text and ordered. */
    [[nodiscard]] virtual QList<StoreItem> displayStores() const = 0;
    /** The row with the checkmark; the sheet writes it on a tap. */
    [[nodiscard]] virtual std::optional<StoreItem> selectedStore() const = 0;
    virtual void setSelectedStore(std::optional<StoreItem> store) = 0;
    /** A failure to show over the sheet; its alert clears it. */
    [[nodiscard]] virtual std::optional<ErrorModel> error() const = 0;
    virtual void setError(std::optional<ErrorModel> error) = 0;
    [[nodiscard]] virtual QString searchString() const = 0;
    virtual void setSearchString(const QString &text) = 0;
    [[nodiscard]] virtual bool showingSelectStorePicker() const = 0;
    virtual void setShowingSelectStorePicker(bool showing) = 0;
    /** An address the sheet opens as soon as it changes to one. */
    [[nodiscard]] virtual std::optional<QUrl> aboveStoreURL() const = 0;
    [[nodiscard]] virtual bool isMultipleStore() const = 0;
    /** The current store's name, shown as it is. */
    [[nodiscard]] virtual QString storeName() const = 0;
    /** Acts on the chosen entry (possibly none); failures come back through error(), never as exceptions. */
    virtual QCoro::Task<void> manageStore(std::optional<StoreItem> store) = 0;
    /** Back to rest: empty search, sheet hidden, the current store selected. */
    virtual void clear() = 0;
    virtual void logSelectStoreViewed() = 0;
    virtual void logSelectStoreDoneButtonClicked() = 0;
    virtual void logSelectStoreCancelButtonClicked() = 0;

Q_SIGNALS:
    void changed();

protected:
    explicit SelectStoreViewModelProtocol(QObject *parent = nullptr);
};

} // namespace kv
