#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <qqmlregistration.h>

namespace kv {

/**
 * The alerts on screen. Every alert view draws in the window's top layer, above every sheet and pop-up,
 * and several views may show one presenter (a page and the sheet over it): one of them shows it, the
 * first that wants to. While any alert shows, what lies beside the top layer takes no touch; each item is
 * covered by one binding only, so that covers never restore one another's values.
 *
 *     visible: root.wanted && AlertLayers.revision >= 0 && AlertLayers.owner(root.presenter) === layer
 *     Binding { target: covered; property: "enabled"; value: false; when: AlertLayers.showing > 0 }
 */
class AlertLayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    /** How many alert layers show now. */
    Q_PROPERTY(int showing READ showing NOTIFY showingChanged)
    /** Changes whenever who shows which presenter may have changed. */
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    explicit AlertLayers(QObject *parent = nullptr);

    [[nodiscard]] int showing() const;
    [[nodiscard]] int revision() const { return m_revision; }

    /** The layer would show the presenter's alert (its presenter shows one, and its place is on screen). */
    Q_INVOKABLE void want(QObject *layer, QObject *presenter, bool wanted);
    /** The layer that shows the presenter's alert: the first that wants to; none when none does. */
    Q_INVOKABLE QObject *owner(QObject *presenter) const;
    /** The layer is drawn, or no longer. */
    Q_INVOKABLE void setShowing(QObject *layer, bool showing);
    /**
     * True when nothing covers `target` yet: `layer` covers it from now on, until the layer goes. A target
     * whose cover went with its layer is offered again through `coversReleased`.
     */
    Q_INVOKABLE bool claimCover(QObject *target, QObject *layer);

Q_SIGNALS:
    void showingChanged();
    void revisionChanged();
    /** A layer that covered items went: the layers still showing cover them again. */
    void coversReleased();

private:
    void watch(QObject *layer);
    void forget(const QObject *layer);

    struct Wish {
        QPointer<QObject> layer;
        QPointer<QObject> presenter;
    };
    QList<Wish> m_wishes;
    struct Cover {
        QPointer<QObject> target;
        QPointer<QObject> layer;
    };
    QList<QPointer<QObject>> m_showing;
    QHash<const QObject *, Cover> m_covers;
    QList<QPointer<QObject>> m_watched;
    int m_revision = 0;
};

} // namespace kv
