#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

namespace kv {

/**
 * The modal sheets open in one scene, in the order they opened. Qt Quick hands a press that a modal
 * layer took on to the pointer handlers of the items beneath it (they may take passive grabs), so a tap
 * on a sheet's button would also tap whatever button lies under it. Whatever a modal layer covers binds
 * its `enabled` to this: the shell's front and menu take no touch while any sheet is open, and a sheet
 * takes none while another one lies over it.
 *
 *     SheetPopup { enabled: !opened || ModalLayers.top === this }
 *     Item { enabled: ModalLayers.depth === 0 }
 */
class ModalLayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QObject *top READ top NOTIFY changed)
    Q_PROPERTY(int depth READ depth NOTIFY changed)

public:
    explicit ModalLayers(QObject *parent = nullptr);

    [[nodiscard]] QObject *top() const;
    [[nodiscard]] int depth() const;

    /** The layer came up over the others; opening it again moves it to the top. */
    Q_INVOKABLE void open(QObject *layer);
    /** The layer went away; a layer destroyed while open goes by itself. */
    Q_INVOKABLE void close(QObject *layer);

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void forgetDestroyed();

private:
    void prune();

    QList<QPointer<QObject>> m_layers;
};

} // namespace kv
