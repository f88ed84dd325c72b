#pragma once

#include "core/intentviewcontroller.h"

#include <QAbstractListModel>
#include <QObject>
#include <qqmlregistration.h>

#include <vector>

namespace kv {

/** The card's section headers and rows in reading order, with their heights and texts. */
class IntentCardItemsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the card's controller")

public:
    enum class ItemKind { Header, Empty, Info, UpcomingShift, WorkingThisShift, NotWorkingThisShift };
    Q_ENUM(ItemKind)

    enum Role {
        KindRole = Qt::UserRole + 1,
        ItemHeightRole,
        TitleRole,
        ShiftDurationRole,
        JobRole,
        LocationRole,
        TimeLeftRole,
        EmployeeNameRole,
        JobNameRole,
    };

    struct Item {
        ItemKind kind = ItemKind::Empty;
        double height = 44;
        QString title;
        IntentCardRow row;
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setItems(std::vector<Item> items);

private:
    std::vector<Item> m_items;
};

/** The answer card as QML draws it: the view controller's sections laid out one after another. */
class IntentCardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the card's main")
    Q_PROPERTY(kv::IntentCardItemsModel *items READ items CONSTANT)
    Q_PROPERTY(double cardWidth READ cardWidth NOTIFY cardChanged)
    Q_PROPERTY(double cardHeight READ cardHeight NOTIFY cardChanged)

public:
    static constexpr double maximumWidth = 360;

    explicit IntentCardController(QObject *parent = nullptr);

    /** Shows the answer; false (and nothing shown) for an answer the card declines. */
    bool configure(const IntentAnswer &answer);

    [[nodiscard]] IntentCardItemsModel *items() { return &m_items; }
    [[nodiscard]] double cardWidth() const { return m_size.width(); }
    [[nodiscard]] double cardHeight() const { return m_size.height(); }

Q_SIGNALS:
    void cardChanged();

private:
    IntentViewController m_view;
    IntentCardItemsModel m_items;
    QSizeF m_size{maximumWidth, IntentViewController::baseHeight};
};

} // namespace kv
