#pragma once

#include <QString>
#include "uicomponents/scene/viewcontroller.h"

#include <QAbstractListModel>
#include <QObject>
#include <qqmlregistration.h>

#include <QCoro/QCoroFwd>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

// Declared only: the coding facade's header is not for moc.
struct BroadcastMessageDTO;
class ClientServiceProtocol;
class MyScheduleCoordinatorProtocol;
class MyScheduleStoreProtocol;
class Registry;

/** The rows of the broadcast message list: title, text and kind. */
class BroadcastMessageListModel final : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the broadcast message list makes its rows")

public:
    enum Role { TitleRole = Qt::UserRole + 1, MessageRole, IsWarningRole };

    BroadcastMessageListModel(std::vector<BroadcastMessageDTO> messages, QObject *parent);
    ~BroadcastMessageListModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    struct Rows;
    std::unique_ptr<Rows> d;
};

/**
 * The store's broadcast messages, presented over the schedule. When it comes on screen with a message it
 * records the first one's creation instant as seen, on the server, and then announces it on the schedule
 * bus, so the container's unread banner goes without a reload. A failed request announces nothing.
 */
class BroadcastMessageListViewModel final : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the schedule coordinator makes the broadcast message list")

    Q_PROPERTY(kv::BroadcastMessageListModel *messages READ messagesModel CONSTANT)

public:
    struct Dependencies {
        std::shared_ptr<ClientServiceProtocol> service;
        std::shared_ptr<MyScheduleStoreProtocol> store;
        std::weak_ptr<MyScheduleCoordinatorProtocol> coordinator;
        /** Closes the list where no schedule coordinator presented it; the coordinator's dismissal otherwise. */
        std::function<void()> dismissed;
        /** The analytics client's screen view ("view_item" with "item_category"), at each showing. */
        std::function<void(const QString &screenName)> trackScreen;
    };

    BroadcastMessageListViewModel(
        std::vector<BroadcastMessageDTO> messages, Dependencies deps, QObject *parent = nullptr);
    ~BroadcastMessageListViewModel() override;

    [[nodiscard]] BroadcastMessageListModel *messagesModel() const { return m_model; }
    /** Records the first message as seen and announces it; nothing without messages. */
    [[nodiscard]] QCoro::Task<void> markSeen();

    Q_INVOKABLE void dismiss();

protected:
    void viewDidAppear() override;

private:
    struct Messages;
    std::unique_ptr<Messages> m_messages;
    Dependencies m_deps;
    BroadcastMessageListModel *m_model;
};

/** Screen views for the list's `trackScreen`, through the registry's analytics client; none without one. */
[[nodiscard]] std::function<void(const QString &screenName)> broadcastScreenTracker(Registry &registry);

} // namespace kv
