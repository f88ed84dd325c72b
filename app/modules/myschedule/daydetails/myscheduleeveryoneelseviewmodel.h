#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <memory>

namespace QCoro {
template <typename T> class Task;
}

namespace kv {

class AuthorizationProtocol;
class MyScheduleDetailsServiceProtocol;

/** One coworker row of the Everyone Else tab, as the screen shows it. */
struct CoworkerRow {
    QString name;
    QString detail; ///< times and job of a working row; empty for one who is off
    QString dayPart;
    QString status; ///< a trade badge's sentence, or empty
    QString phone; ///< empty when the user may not see it or there is none
    QString email;
};

/** The rows of one list of the tab. */
class CoworkerRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Everyone Else tab fills its lists")

public:
    enum Role { NameRole = Qt::UserRole + 1, DetailRole, DayPartRole, StatusRole, PhoneRole, EmailRole, ContactRole };

    explicit CoworkerRowsModel(QObject *parent = nullptr);
    ~CoworkerRowsModel() override;

    [[nodiscard]] const QList<CoworkerRow> &rows() const { return m_rows; }
    void setRows(QList<CoworkerRow> rows);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<CoworkerRow> m_rows;
};

/**
 * The Everyone Else tab of a day: who works that day (by start, then name; the user's own shifts
 * left out, the hidden peers too when the store hides them) and who is off. Phone numbers and
 * e-mail addresses only as the user's rights allow. A load for a day replaces the lists only when
 * it is still the day asked for last; a failed load keeps the lists and says why.
 */
class MyScheduleEveryoneElseViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the day details make their Everyone Else tab")

    Q_PROPERTY(kv::CoworkerRowsModel *working READ working CONSTANT)
    Q_PROPERTY(kv::CoworkerRowsModel *notWorking READ notWorking CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    MyScheduleEveryoneElseViewModel(std::shared_ptr<AuthorizationProtocol> auth,
        std::shared_ptr<MyScheduleDetailsServiceProtocol> service, QObject *parent = nullptr);
    ~MyScheduleEveryoneElseViewModel() override;

    [[nodiscard]] CoworkerRowsModel *working() const { return m_working; }
    [[nodiscard]] CoworkerRowsModel *notWorking() const { return m_notWorking; }
    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString day() const { return m_day; }

    /** Loads the store day ("yyyy-MM-dd"); ends when this day's lists are in place or have failed. */
    QCoro::Task<void> fetchData(QString day);
    Q_INVOKABLE void clearError();

    struct Loaded;
    /** Puts a load's result in place, unless another day was asked for since. */
    void apply(const QString &day, std::shared_ptr<Loaded> loaded, QString failure);

Q_SIGNALS:
    void loadingChanged();
    void errorTextChanged();

private:
    std::shared_ptr<AuthorizationProtocol> m_auth;
    std::shared_ptr<MyScheduleDetailsServiceProtocol> m_service;
    CoworkerRowsModel *m_working;
    CoworkerRowsModel *m_notWorking;
    QString m_day;
    bool m_loading = false;
    QString m_errorText;
};

} // namespace kv
