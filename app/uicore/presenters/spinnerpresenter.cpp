/*
 * Covers a busy screen with a turning arc, and gives a screen its own alert queue and card when it
 * first needs them. Both presenters find what a screen already has by looking for a named direct
 * child, so the screen itself is the record and takes these objects with it when destroyed. The
 * spinner side also keeps a list of screens in showing order, used when a removal names no screen.
 */
#include "uicore/presenters/spinnerpresenter.h"

#include "uicore/charts/kvpiechart.h"

#include "uicomponents/alerts/alertpresenter.h"
#include "uicomponents/theme/kvtheme.h"

#include <QPropertyAnimation>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace kv {

namespace {
constexpr double activityViewSide = 50;
constexpr char activityViewName[] = "activityIndicator";
constexpr char screenAlertsName[] = "screenAlertPresenter";
} // namespace

ActivityIndicatorView::ActivityIndicatorView(QQuickItem *screen, bool onWindowCentre)
    : InputCover(screen), m_onWindowCentre(onWindowCentre)
{
    setObjectName(QString::fromLatin1(activityViewName));
    // The QObject parent is separate from the visual one: `findChild` searches it, and it deletes
    // the indicator along with the screen.
    setParent(screen);
    setZ(10000);

    m_chart = new KVPieChart(this);
    m_chart->setObjectName(QStringLiteral("PAGE_LOAD_SPINNER"));
    m_chart->setArcWidth(3);
    m_chart->setAnimated(false);
    m_chart->setCompleteColor(KVTheme::kvBlueBrandColor());
    m_chart->setIncompleteColor(Qt::transparent);
    m_chart->setPercentComplete(0.85);
    m_chart->setSize({activityViewSide - 10, activityViewSide - 10});
    m_chart->setTransformOrigin(QQuickItem::Center);

    auto *turn = new QPropertyAnimation(m_chart, "rotation", this);
    turn->setStartValue(0.0);
    turn->setEndValue(360.0);
    turn->setDuration(1000);
    // Minus one repeats without end. A turn takes one second, and 360 degrees looks the same as 0,
    // so the restart does not show.
    turn->setLoopCount(-1);
    turn->start();

    auto follow = [this] { layoutChart(); };
    connect(screen, &QQuickItem::widthChanged, this, follow);
    connect(screen, &QQuickItem::heightChanged, this, follow);
    layoutChart();
    takeKeys(screen);
}

void ActivityIndicatorView::takeKeys(QQuickItem *screen)
{
    // A key reaches the screen's controls as a touch would; a screen under a sheet keeps nothing to take.
    QQuickWindow *shownIn = screen->window();
    if (shownIn == nullptr)
        return;
    // Nothing has the keys while the window is in the background; taking them then would lose the field
    // that gets them back when the window returns.
    QQuickItem *focused = shownIn->activeFocusItem();
    // Keys are taken when the focus is on the window's content item, on the screen or on something
    // inside it. Focus held elsewhere, as by a sheet above, stays where it is.
    if (focused == nullptr
        || (focused != shownIn->contentItem() && focused != screen && !screen->isAncestorOf(focused)))
        return;
    m_keysBefore = focused;
    m_tookKeys = true;
    forceActiveFocus(Qt::OtherFocusReason);
}

ActivityIndicatorView::~ActivityIndicatorView() = default;

// Runs once at construction and again on each size change of the screen. Example: a 400 by 800
// screen placed 100 below the top of a 400 by 900 window. The window's centre (200, 450) maps to
// (200, 350) here, so the 40-wide chart goes to (180, 330); centred on the screen it would go to
// (180, 380).
void ActivityIndicatorView::layoutChart()
{
    QQuickItem *screen = parentItem();
    if (screen == nullptr)
        return;
    setSize(screen->size());
    QPointF centre(width() / 2, height() / 2);
    if (m_onWindowCentre && window() != nullptr) {
        const QPointF windowCentre(window()->width() / 2.0, window()->height() / 2.0);
        centre = mapFromScene(windowCentre);
    }
    m_chart->setPosition(centre - QPointF(m_chart->width() / 2, m_chart->height() / 2));
}

void ActivityIndicatorView::dismiss()
{
    // Read before the item is hidden and unparented, since either takes the focus away. If the
    // focus has moved on by itself meanwhile, this is false and nothing is handed back.
    const bool hadKeys = m_tookKeys && hasActiveFocus();
    // The object stays a child of the screen until the event loop deletes it. Without its name
    // `activityIndicator` no longer finds it, so a new `show` before then makes a fresh cover.
    setObjectName(QString());
    setAcceptHoverEvents(false);
    setAcceptTouchEvents(false);
    setAcceptedMouseButtons(Qt::NoButton);
    setVisible(false);
    setParentItem(nullptr);
    // The earlier control may have been destroyed, which empties the pointer, or taken out of its
    // window; then the keys go nowhere.
    if (hadKeys && m_keysBefore && m_keysBefore->window() != nullptr)
        m_keysBefore->forceActiveFocus(Qt::OtherFocusReason);
    // Still a child of the screen, so that it goes with the screen when no event loop runs again.
    deleteLater();
}

SpinnerPresenter::SpinnerPresenter(std::function<QQuickItem *()> topMostScreen, QObject *parent)
    : SpinnerPresenterProtocol(parent), m_topMostScreen(std::move(topMostScreen))
{
}

SpinnerPresenter::~SpinnerPresenter() = default;

ActivityIndicatorView *SpinnerPresenter::activityIndicator(const QQuickItem *screen)
{
    if (screen == nullptr)
        return nullptr;
    // Direct children only, so the indicator of a screen nested inside this one is not mistaken
    // for its own.
    return screen->findChild<ActivityIndicatorView *>(
        QString::fromLatin1(activityViewName), Qt::FindDirectChildrenOnly);
}

QQuickItem *SpinnerPresenter::show(QQuickItem *screen, bool onWindowCentre)
{
    if (screen == nullptr)
        return nullptr;
    // Removing before appending keeps one entry per screen and moves it to the end: A, B and then
    // A again leaves B, A. A cover already there stays as it is, with the centring it was made
    // with.
    m_showing.removeAll(QPointer<QQuickItem>(screen));
    m_showing.append(QPointer<QQuickItem>(screen));
    if (activityIndicator(screen) == nullptr)
        new ActivityIndicatorView(screen, onWindowCentre);
    return screen;
}

QObject *SpinnerPresenter::addActivityIndicator()
{
    return show(m_topMostScreen ? m_topMostScreen() : nullptr, true);
}

QQuickItem *SpinnerPresenter::addActivityIndicator(QQuickItem *screen)
{
    return show(screen, false);
}

void SpinnerPresenter::removeActivityIndicator(QObject *from)
{
    auto *screen = qobject_cast<QQuickItem *>(from);
    if (screen == nullptr) {
        // An empty pointer matches the entries of destroyed screens, so these go first. Then
        // entries whose indicator is gone are dropped from the end: with A, B and C listed, C
        // destroyed and B without an indicator, A is chosen. A `from` that is not a QQuickItem
        // comes this way too.
        m_showing.removeAll(QPointer<QQuickItem>());
        while (!m_showing.isEmpty() && activityIndicator(m_showing.last()) == nullptr)
            m_showing.removeLast();
        if (m_showing.isEmpty())
            return;
        screen = m_showing.last();
    }
    m_showing.removeAll(QPointer<QQuickItem>(screen));
    if (ActivityIndicatorView *indicator = activityIndicator(screen))
        indicator->dismiss();
}

void SpinnerPresenter::removeActivityIndicator()
{
    removeActivityIndicator(nullptr);
}

ScreenAlertPresenter::ScreenAlertPresenter(
    QQmlEngine *engine, std::function<QQuickItem *()> topMostScreen, QObject *parent)
    : QObject(parent), m_engine(engine), m_topMostScreen(std::move(topMostScreen))
{
}

ScreenAlertPresenter::~ScreenAlertPresenter() = default;

AlertPresenter *ScreenAlertPresenter::alertPresenter(const QQuickItem *screen)
{
    if (screen == nullptr)
        return nullptr;
    return screen->findChild<AlertPresenter *>(QString::fromLatin1(screenAlertsName), Qt::FindDirectChildrenOnly);
}

QQuickItem *ScreenAlertPresenter::present(Alert alert, QQuickItem *screen)
{
    if (screen == nullptr && m_topMostScreen)
        screen = m_topMostScreen();
    if (screen == nullptr)
        return nullptr;
    AlertPresenter *alerts = alertPresenter(screen);
    if (alerts == nullptr) {
        // A screen not created by QML has no engine of its own; the one given at construction
        // serves then.
        QQmlEngine *engine = qmlEngine(screen) != nullptr ? qmlEngine(screen) : m_engine.data();
        if (engine == nullptr)
            return nullptr;
        alerts = new AlertPresenter(screen);
        alerts->setObjectName(QString::fromLatin1(screenAlertsName));
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Kelvaro/UIComponents/qml/AlertView.qml")));
        if (!component.isReady()) {
            qWarning("screen alerts: %s", qPrintable(component.errorString()));
            // The queue goes as well, or the next call would find it by name and add alerts that
            // no card shows.
            delete alerts;
            return nullptr;
        }
        // The queue is passed as an initial property, so the card has it before its creation
        // completes.
        QObject *view = component.createWithInitialProperties(
            {{QStringLiteral("presenter"), QVariant::fromValue(alerts)}}, qmlContext(screen));
        auto *item = qobject_cast<QQuickItem *>(view);
        if (item == nullptr) {
            delete view;
            delete alerts;
            return nullptr;
        }
        // The queue owns the card and the screen owns the queue, so all go together; the visual
        // parent set next is what puts the card on the screen.
        item->setParent(alerts);
        item->setParentItem(screen);
    }
    alerts->present(std::move(alert));
    return screen;
}

} // namespace kv
