#pragma once

#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

class QQuickItem;

namespace kv {

/**
 * Runs an action the first time an item is on screen (visible in a window), and never again for that
 * item, however often it leaves and comes back:
 *
 *     ShiftList { FirstAppear.onAppeared: viewModel.load() }
 */
class FirstAppear : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item as FirstAppear")
    QML_ATTACHED(kv::FirstAppear)

    Q_PROPERTY(bool hasAppeared READ hasAppeared NOTIFY appeared)

public:
    explicit FirstAppear(QObject *attachee = nullptr);
    ~FirstAppear() override;

    [[nodiscard]] static FirstAppear *qmlAttachedProperties(QObject *object);

    [[nodiscard]] bool hasAppeared() const { return m_hasAppeared; }

Q_SIGNALS:
    void appeared();

private Q_SLOTS:
    void check();

private:
    QPointer<QQuickItem> m_item;
    bool m_hasAppeared = false;
};

} // namespace kv
