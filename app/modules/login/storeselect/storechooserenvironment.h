#pragma once

#include "dto/util/storeid.h"

#include <QCoro/QCoroFwd>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class QUrl;

namespace kv {

struct Alert;

/**
 * What the store chooser asks of the session and the platform: the user's stores, the current and the
 * default one, the store console's hand-off, and where its alerts, links and events go. The app gives
 * the one over its session; tests give their own.
 */
class StoreChooserEnvironment {
public:
    virtual ~StoreChooserEnvironment();

    /** The user's stores, name to client id (the session's additional stores). */
    [[nodiscard]] virtual std::map<QString, StoreId> additionalClients() const = 0;
    [[nodiscard]] virtual QString currentClientId() const = 0;
    [[nodiscard]] virtual std::optional<QString> defaultStoreId() const = 0;
    [[nodiscard]] virtual bool hasASCAccess() const = 0;
    /** The store-console token for the remembered credentials (throws on transport failure). */
    [[nodiscard]] virtual QCoro::Task<QByteArray> downloadASCToken() = 0;
    /** The server address in use, for the console hand-off. */
    [[nodiscard]] virtual QString serviceUrl() const = 0;
    virtual bool openExternally(const QUrl &url) = 0;
    virtual void showAlert(Alert alert) = 0;
    /** The screen view "view_item" with its "item_category". */
    virtual void logScreenView(const QString &category) = 0;
    /** The event catalogue's viewed, Done and Cancel events of the chooser, with the selected store's name. */
    virtual void logSelectStoreViewed(const QString &storeName) = 0;
    virtual void logSelectStoreDoneButtonClicked(const QString &storeName) = 0;
    virtual void logSelectStoreCancelButtonClicked(const QString &storeName) = 0;
};

} // namespace kv
