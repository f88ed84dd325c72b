#pragma once

#include <QAbstractListModel>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <vector>

namespace kv {

// The view's data comes from the extensions' core; its headers stay out of what moc reads.
struct SGWShiftVM;
class WidgetProvider;
enum class WidgetFamily;

/** The rows an entry shows in its family, with every text ready. */
class WidgetShiftRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget's controller")

public:
    enum Role {
        ShiftIdRole = Qt::UserRole + 1,
        DayInWeekRole,
        DayInMonthRole,
        FormattedDateRole,
        DisplayTimeRole,
        JobInfoRole,
        UpcomingRole,
    };

    explicit WidgetShiftRowsModel(QObject *parent = nullptr);
    ~WidgetShiftRowsModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<SGWShiftVM> rows);

private:
    std::vector<SGWShiftVM> m_rows;
};

/**
 * What the widget's view draws: the current entry of the timeline in the chosen family, its layout, the
 * header's relative text, the store line and the rows. Moves to the next entry at its instant and asks
 * the provider for a new timeline when the current one says so.
 */
class ShiftGlanceWidgetController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the widget's main")
    Q_PROPERTY(Layout layout READ layout NOTIFY entryChanged)
    Q_PROPERTY(Family family READ family CONSTANT)
    Q_PROPERTY(QString storeName READ storeName NOTIFY entryChanged)
    Q_PROPERTY(QString upcomingText READ upcomingText NOTIFY entryChanged)
    Q_PROPERTY(kv::WidgetShiftRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(QUrl deepLinkURL READ deepLinkURL CONSTANT)

public:
    enum class Layout {
        Small,
        AccessoryShift,
        List,
        AccessoryNotScheduled,
        NotScheduled,
        AccessoryLoggedOut,
        LoggedOut
    };
    Q_ENUM(Layout)
    enum class Family { Small, Medium, Large, AccessoryRectangular };
    Q_ENUM(Family)

    static constexpr auto kind = u"ShiftGlanceWidget";
    static constexpr auto deepLink = u"kelvaro://deepLinking?action_type=Schedule_Modified";

    ShiftGlanceWidgetController(WidgetProvider provider, WidgetFamily family, QObject *parent = nullptr);
    ~ShiftGlanceWidgetController() override;

    /** Shows the sample entry (the placeholder) without asking for a timeline. */
    void showPlaceholder();
    /** Asks for a timeline now; `shown` runs once its first entry is on screen. */
    void reload(std::function<void()> shown = {});

    [[nodiscard]] Layout layout() const;
    [[nodiscard]] Family family() const;
    [[nodiscard]] QString storeName() const;
    [[nodiscard]] QString upcomingText() const;
    [[nodiscard]] WidgetShiftRowsModel *rows() { return &m_rows; }
    [[nodiscard]] static QUrl deepLinkURL() { return QUrl(QString::fromUtf16(deepLink)); }

    /** The whole widget is one tap target: it opens the app's schedule. */
    Q_INVOKABLE void open() const;

Q_SIGNALS:
    void entryChanged();

private:
    struct Private;
    void showEntry(std::size_t index);
    void scheduleNext();

    std::unique_ptr<Private> d;
    WidgetShiftRowsModel m_rows;
    QTimer m_next;
};

} // namespace kv
