#pragma once

// moc cannot read the data types' headers; it needs none of them.
#ifndef Q_MOC_RUN
#include "dashboardcards.h"
#include "foundation/instant.h"
#endif

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class QAbstractItemModel;

namespace kv {

class DashboardEnvironment;
class KVDataCache;

/** One dashboard card as the grid draws it. */
struct DashboardCardRow {
    Q_GADGET
    QML_VALUE_TYPE(dashboardCardRow)
    Q_PROPERTY(int type MEMBER type CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(bool badgeRed MEMBER badgeRed CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(bool attention MEMBER attention CONSTANT)
    Q_PROPERTY(bool showsMetrics MEMBER showsMetrics CONSTANT)
    Q_PROPERTY(double completedFraction MEMBER completedFraction CONSTANT)
    Q_PROPERTY(QStringList metricCounts MEMBER metricCounts CONSTANT)
    Q_PROPERTY(QStringList metricDescriptions MEMBER metricDescriptions CONSTANT)
    Q_PROPERTY(QString metricAttention MEMBER metricAttention CONSTANT)
    Q_PROPERTY(QStringList metricAttentionParts MEMBER metricAttentionParts CONSTANT)
    Q_PROPERTY(double height MEMBER height CONSTANT)

public:
    int type = 0;
    QString title;
    QString badge;
    bool badgeRed = false;
    QString detail;
    bool attention = false;
    bool showsMetrics = false;
    double completedFraction = 0;
    QStringList metricCounts;
    QStringList metricDescriptions;
    QString metricAttention;
    QStringList metricAttentionParts;
    /** The task-list card holds its arc and counts; every other card is one line high. */
    double height = 64;

    [[nodiscard]] QString diffIdentifier() const { return QString::number(type); }
    bool operator==(const DashboardCardRow &) const = default;
};

/**
 * The dashboard: a card per enabled module with the log book's counters (task lists, to-dos, follow-ups,
 * logs, messages, events), loaded when it opens (unless under a second old), on a pull and a store switch;
 * a tap on a card opens its module. A failed or stale load shows in the error bar over the last cards.
 */
class DashboardViewModel : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the dashboard module makes its screen")

    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *loadRequest READ loadRequest CONSTANT)
    Q_PROPERTY(QAbstractItemModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool hasCards READ hasCards NOTIFY cardsChanged)
    Q_PROPERTY(bool showsLoadError READ showsLoadError NOTIFY cardsChanged)
    Q_PROPERTY(QString loadErrorText READ loadErrorText NOTIFY cardsChanged)
    /** The height one column of the cards shown needs, each with its gaps: a tablet takes two columns past it. */
    Q_PROPERTY(double requiredHeight READ requiredHeight NOTIFY cardsChanged)

public:
    struct Dependencies {
        QPointer<KVDataCache> dataCache;
        /** The session's modules, the side menu, the clock and the analytics. */
        std::shared_ptr<DashboardEnvironment> environment;
        QLocale locale;
        bool isPad = false;
    };

    explicit DashboardViewModel(Dependencies deps, QObject *parent = nullptr);
    ~DashboardViewModel() override;

    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ScreenRequest *loadRequest() { return &m_load; }
    [[nodiscard]] QAbstractItemModel *cards() { return &m_cards; }
    [[nodiscard]] const GadgetListModel<DashboardCardRow> &cardModel() const { return m_cards; }
    [[nodiscard]] bool hasCards() const { return m_cards.rowCount() > 0; }
    [[nodiscard]] bool showsLoadError() const;
    [[nodiscard]] QString loadErrorText() const;
    [[nodiscard]] double requiredHeight() const;

    /** 1 always asks the server; 2 only when the counters are over a second old. */
    Q_INVOKABLE void load(int policy);
    /** A tap on a card: opens the card's module. */
    Q_INVOKABLE void openCard(int type);

Q_SIGNALS:
    void cardsChanged();
    void loadFinished();

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void refreshControlAction() override;
    void didStoreChangedNotification(const Notification &notification) override;

private:
    [[nodiscard]] Instant now() const;
    void publish();
    /** The front spins, and takes no touch, while the counters load. */
    void loadBusyChanged();

    Dependencies m_deps;
    ScreenRequest m_load;
    GadgetListModel<DashboardCardRow> m_cards;
    bool m_loadedOnce = false;
    int m_pendingPolicy = 0;
};

} // namespace kv
