#pragma once

#include "uicomponents/alerts/alert.h"
#include "uicomponents/modifiers/inputcover.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>

class QQmlEngine;

namespace kv {

class AlertPresenter;
class KVPieChart;

/**
 * The busy indicator over one screen: a turning brand-blue arc in the middle, on a layer that takes every
 * touch of the screen (and every screen reader's press on its controls) until it is removed, and the keys
 * too while the screen had them.
 */
class ActivityIndicatorView : public InputCover {
    Q_OBJECT

public:
    /** Over `screen`, filling it; the arc is centred on the screen, or on the window when `onWindowCentre`. */
    ActivityIndicatorView(QQuickItem *screen, bool onWindowCentre);
    ~ActivityIndicatorView() override;

    [[nodiscard]] KVPieChart *pieChart() const { return m_chart; }
    /**
     * Takes the indicator off its screen at once (the screen takes touches again before the next event) and
     * deletes it from the event loop: Qt may be delivering an event to it right now, and a receiver deleted
     * under that delivery is then reached as a destroyed object.
     */
    void dismiss();

private:
    void layoutChart();
    void takeKeys(QQuickItem *screen);

    KVPieChart *m_chart = nullptr;
    bool m_onWindowCentre = false;
    /** The control that had the keys before the screen went busy; they go back to it. */
    QPointer<QQuickItem> m_keysBefore;
    bool m_tookKeys = false;
};

/**
 * Shows and removes the busy indicator. Each screen holds at most one; an indicator is taken away from
 * the screen that shows it (the one `addActivityIndicator` answered, or the one the caller names), never
 * from whatever screen happens to be on top by then.
 */
class SpinnerPresenter final : public SpinnerPresenterProtocol {
    Q_OBJECT

public:
    /** `topMostScreen` gives the screen on top of the window, or none before there is one. */
    explicit SpinnerPresenter(std::function<QQuickItem *()> topMostScreen, QObject *parent = nullptr);
    ~SpinnerPresenter() override;

    /** On the top-most screen, centred on the window; that screen, or none. */
    QObject *addActivityIndicator() override;
    /** On `screen`, centred on it; the screen, or none when none is given. */
    QQuickItem *addActivityIndicator(QQuickItem *screen);
    /** From `from`; without one, from the screen that showed an indicator last and still shows it. */
    void removeActivityIndicator(QObject *from) override;
    void removeActivityIndicator() override;

    /** The indicator on a screen, or none. */
    [[nodiscard]] static ActivityIndicatorView *activityIndicator(const QQuickItem *screen);

private:
    QQuickItem *show(QQuickItem *screen, bool onWindowCentre);

    std::function<QQuickItem *()> m_topMostScreen;
    QList<QPointer<QQuickItem>> m_showing; ///< screens in the order their indicators appeared
};

/**
 * Alerts shown on a screen: each screen has its own queue and card, so an alert goes away with the screen
 * that showed it and never with another.
 */
class ScreenAlertPresenter final : public QObject {
    Q_OBJECT

public:
    ScreenAlertPresenter(QQmlEngine *engine, std::function<QQuickItem *()> topMostScreen, QObject *parent = nullptr);
    ~ScreenAlertPresenter() override;

    /** Shows the alert on `screen`, or on the top-most screen; that screen, or none when there is none. */
    QQuickItem *present(Alert alert, QQuickItem *screen = nullptr);
    /** The alert queue of a screen, or none when it never showed one. */
    [[nodiscard]] static AlertPresenter *alertPresenter(const QQuickItem *screen);

private:
    QPointer<QQmlEngine> m_engine;
    std::function<QQuickItem *()> m_topMostScreen;
};

} // namespace kv
