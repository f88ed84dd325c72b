#pragma once

#include "uicomponents/scene/screenrequest.h"
#include "uicore/lists/diffablelistmodel.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace QCoro {
template <typename T> class Task;
}

namespace kv {

class AuthorizationProtocol;
class ContactActionsServiceProtocol;
class MyScheduleDetailsServiceProtocol;

/** One coworker row of a day's coworkers screen, as it shows it. */
struct CoworkerRow {
    /** The row's identity: a working row's shift id, or the employee id of one who is off. */
    std::int64_t id{};
    QString name;
    QString detail; ///< the times of a working row; empty for one who is off
    QString job; ///< the job of a working row; empty when it has none
    QString dayPart;
    QString status; ///< a trade badge's sentence, or empty
    QString phone; ///< empty when the user may not see it or there is none
    QString email;
    /** Whom an in-app message goes to (the employee id), empty for a house shift. */
    QString employeeId;
    bool allowsMessage{};
    /** Whether a tap unfolds the row; none: when there is something to reach the coworker by. */
    std::optional<bool> selectable{};
    /** The trade badge's image name beside `status`; empty for none. */
    QString statusImage{};

    /** By default a row with nothing to reach the coworker by neither unfolds nor shows the chevron. */
    [[nodiscard]] bool isSelectable() const
    {
        return selectable.value_or(!phone.isEmpty() || !email.isEmpty() || allowsMessage);
    }
    [[nodiscard]] QString diffIdentifier() const { return QString::number(id); }
    bool operator==(const CoworkerRow &) const = default;
};

/**
 * The rows of one list of the coworkers screen. At most one row is unfolded to its contact actions; the one
 * unfolded stays so through a reload that still has it. A reload changes only the rows that changed.
 */
class CoworkerRowsModel : public DiffableListModel<CoworkerRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coworkers screen fills its lists")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        DetailRole,
        JobRole,
        DayPartRole,
        StatusRole,
        PhoneRole,
        EmailRole,
        CanMessageRole,
        SelectableRole,
        ExpandedRole,
        StatusImageRole,
    };
    /** The contact actions of an unfolded row, in the order shown. */
    enum class ContactAction { Call, Text, Email, Message };
    Q_ENUM(ContactAction)

    explicit CoworkerRowsModel(
        std::shared_ptr<ContactActionsServiceProtocol> contacts = nullptr, QObject *parent = nullptr);
    ~CoworkerRowsModel() override;

    [[nodiscard]] const QList<CoworkerRow> &rows() const { return items(); }
    void setRows(QList<CoworkerRow> rows);
    /** The unfolded row's identity; none when all are folded. */
    [[nodiscard]] std::optional<std::int64_t> expandedId() const { return m_expandedId; }

    /** Unfolds the row of that identity when it is listed and selectable; nothing otherwise. */
    void expand(std::int64_t id);
    /** Unfolds a selectable row and folds the one that was; a tap on the unfolded row folds it. */
    Q_INVOKABLE void toggle(int row);
    /**
     * Calls, texts, e-mails or messages the coworker of `row` through the app's contact actions;
     * nothing for an action the row does not offer.
     */
    Q_INVOKABLE void contact(int row, kv::CoworkerRowsModel::ContactAction action);

    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    [[nodiscard]] int rowOf(std::int64_t id) const;

    std::shared_ptr<ContactActionsServiceProtocol> m_contacts;
    std::optional<std::int64_t> m_expandedId;
};

/**
 * The coworker lists of a day: who works that day (by start, then name; the user's own shifts
 * left out, the hidden peers too when the store hides them) and who is off. Phone numbers and
 * e-mail addresses only as the user's rights allow. A load for a day replaces the lists only when
 * it is still the day asked for last. Another day starts with empty lists, so that a failed load never
 * shows the coworkers of the day before; a failure says why until a retry or another day loads. The
 * coworkers are those of the user's own schedules.
 */
class MyScheduleEveryoneElseViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the coworkers screen makes its lists")

    Q_PROPERTY(kv::CoworkerRowsModel *working READ working CONSTANT)
    Q_PROPERTY(kv::CoworkerRowsModel *notWorking READ notWorking CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    /** `contacts` reaches the coworkers; none leaves the rows without actions. */
    MyScheduleEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service,
        std::shared_ptr<ContactActionsServiceProtocol> contacts = nullptr, QObject *parent = nullptr);
    ~MyScheduleEveryoneElseViewModel() override;

    [[nodiscard]] CoworkerRowsModel *working() const { return m_working; }
    [[nodiscard]] CoworkerRowsModel *notWorking() const { return m_notWorking; }
    [[nodiscard]] bool loading() const { return m_request.isBusy(); }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString day() const { return m_day; }

    /** Loads the store day ("yyyy-MM-dd"); `loading` until this day's lists are in place or have failed. */
    void fetchData(QString day);
    /** Retry after a failed load: the same day again. */
    Q_INVOKABLE void retry();
    Q_INVOKABLE void clearError();

    /** What one load brought, for its coroutine. */
    struct Loaded;

Q_SIGNALS:
    void loadingChanged();
    void errorTextChanged();

private:
    void startLoad();
    /** Who works `day`, then who is off; each list is put in place as it comes, unless the day changed. */
    QCoro::Task<void> loadDay(QString day);
    void showFailure();
    [[nodiscard]] std::vector<std::int64_t> mySchedules(const Loaded &loaded) const;
    [[nodiscard]] QList<CoworkerRow> workingRows(const Loaded &loaded) const;
    [[nodiscard]] QList<CoworkerRow> offRows(const Loaded &loaded) const;

    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<MyScheduleDetailsServiceProtocol> m_service;
    CoworkerRowsModel *m_working;
    CoworkerRowsModel *m_notWorking;
    QString m_day;
    QString m_errorText;
    /** The day's load; its failure is told through errorText. */
    ScreenRequest m_request;
};

} // namespace kv
