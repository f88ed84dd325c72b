#pragma once

#include "offersdesigntype.h"
#include "preapprovedoffersviewmodel.h"

#include "foundation/instant.h"
#include "uicomponents/scene/screenrequest.h"
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <vector>

namespace kv {

/** One row of the first-design offers screen. */
struct OfferedShiftRow {
    Q_GADGET
    QML_VALUE_TYPE(offeredShiftRow)
    // QML numbers hold every shift id exactly.
    Q_PROPERTY(QString shiftId READ shiftIdText CONSTANT)
    Q_PROPERTY(QString dayPart MEMBER dayPart CONSTANT)
    Q_PROPERTY(QString duration MEMBER duration CONSTANT)
    Q_PROPERTY(QString jobLocationCost MEMBER jobLocationCost CONSTANT)

public:
    qint64 shiftId = 0;
    QString dayPart;
    QString duration;
    QString jobLocationCost;
    Instant dateStart;

    [[nodiscard]] QString shiftIdText() const { return qmlid::text(shiftId); }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(shiftId); }
    bool operator==(const OfferedShiftRow &) const = default;
};

/**
 * The first-design offers screen's model: one row per active offer of the coming 22 work weeks, earliest
 * start first, each accepted or rejected on its own. A failed load shows "Error", a failed answer
 * "Shift Pickup", each with the error's description; the row then stays.
 */
class OfferedShiftsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the offers presenter makes the model")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QAbstractItemModel *models READ models CONSTANT)
    Q_PROPERTY(bool dismiss READ dismiss NOTIFY dismissChanged)
    Q_PROPERTY(kv::OffersDesign::OffersDesignType designType READ designType CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString cellTitle READ cellTitle CONSTANT)
    Q_PROPERTY(QString rejectButtonTitle READ rejectButtonTitle CONSTANT)

public:
    using Dependencies = PreapprovedOffersViewModel::Dependencies;

    OfferedShiftsViewModel(Dependencies dependencies, OffersDesignType designType, QObject *parent = nullptr);
    ~OfferedShiftsViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QAbstractItemModel *models() { return &m_models; }
    [[nodiscard]] const QList<OfferedShiftRow> &rows() const { return m_models.items(); }
    [[nodiscard]] bool dismiss() const { return m_dismiss; }
    [[nodiscard]] bool updateScheduleNeeded() const { return m_updateScheduleNeeded; }
    [[nodiscard]] OffersDesignType designType() const { return m_designType; }
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString cellTitle() const;
    [[nodiscard]] QString rejectButtonTitle() const;

    /** The active offers of the work interval, in the server's order; a failure is thrown. */
    [[nodiscard]] QCoro::Task<std::vector<OfferModelDTO>> fetchOffers(RefreshPolicy policy);

    /**
     * From now on the app's activity indicator covers the screen while a request runs. The presenter calls it
     * as the screen shows, so the check for offers before it runs unseen.
     */
    void showActivityWhileBusy();
    /** Loads offers, shifts and configuration and publishes the rows; `loaded` follows. */
    Q_INVOKABLE void fetchModels();
    Q_INVOKABLE void accept(const QString &shiftId);
    Q_INVOKABLE void reject(const QString &shiftId);
    /** Removes the row of the shift; nothing changes when there is none. */
    void removeModel(std::int64_t shiftId);
    /** After the screen has closed: the schedule screens reload when an offer was answered. */
    Q_INVOKABLE void screenClosed();

Q_SIGNALS:
    void dismissChanged();
    void loaded();

private:
    void answer(std::int64_t shiftId, bool accept);

    Dependencies m_deps;
    OffersDesignType m_designType;
    QString m_failureTitle;
    ScreenRequest m_request;
    ActivityIndicatorHold m_activity;
    GadgetListModel<OfferedShiftRow> m_models;
    bool m_dismiss = false;
    bool m_updateScheduleNeeded = false;
};

} // namespace kv
