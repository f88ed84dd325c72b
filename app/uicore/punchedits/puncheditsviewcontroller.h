#pragma once

#include "uicomponents/scene/viewcontroller.h"

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif
#include <QAbstractListModel>
#include <QPointer>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class KVDataCache;
class PunchEditsEnvironment;
namespace older {
class UserPunchEditsDTO;
}

/** One punch-edit card as shown: its day, the answer buttons and the recorded beside the adjusted values. */
struct PunchEditCard {
    std::int64_t pendingId = 0;
    QString dateText;
    bool acknowledgeOnly = false;
    QStringList titles;
    QStringList recorded;
    QStringList adjusted;
};

/** The cards of the pending punch edits, one row each; rows leave as their edits are answered. */
class PunchEditCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the punch-edit list")

public:
    enum Role { DateTextRole = Qt::UserRole + 1, AcknowledgeOnlyRole, TitlesRole, RecordedRole, AdjustedRole };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void reset(std::vector<PunchEditCard> cards);
    void removeCard(std::int64_t pendingId);
    [[nodiscard]] const std::vector<PunchEditCard> &cards() const { return m_cards; }

private:
    std::vector<PunchEditCard> m_cards;
};

/**
 * The acknowledgement list of the punch edits a manager made: one card per pending edit, each answered
 * on its own; the step ends when none is left.
 */
class PunchEditsViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by the launch pop-ups")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString messageBefore READ messageBefore NOTIFY listChanged)
    Q_PROPERTY(QString messageCount READ messageCount NOTIFY listChanged)
    Q_PROPERTY(QString messageAfter READ messageAfter NOTIFY listChanged)
    Q_PROPERTY(kv::PunchEditCardsModel *cards READ cards CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY listChanged)

public:
    /** The options the answer buttons send: acknowledging accepts the change, as approving does. */
    enum class Answer { Deny = 1, Approve = 2, Acknowledge = 2 };
    Q_ENUM(Answer)

    struct Dependencies {
        KVDataCache *cache = nullptr;
        /** The device's locale identifier; the system's when empty. */
        QString localeId;
    };

    PunchEditsViewController(
        std::shared_ptr<PunchEditsEnvironment> environment, Dependencies dependencies, QObject *parent = nullptr);
    ~PunchEditsViewController() override;

    void setCompletionBlock(std::function<void()> completion) { m_completion = std::move(completion); }

    /** The card texts of one edit. */
    [[nodiscard]] static PunchEditCard cardFor(
        const older::UserPunchEditsDTO &edits, const QString &currencyCode, const QString &localeId = {});

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString messageBefore() const { return m_before; }
    /** The count, shown in bold between the two halves; empty with one edit. */
    [[nodiscard]] QString messageCount() const { return m_count; }
    [[nodiscard]] QString messageAfter() const { return m_after; }
    [[nodiscard]] PunchEditCardsModel *cards() { return &m_cards; }
    [[nodiscard]] bool busy() const { return m_busy; }

    /** Sends one answer for the card at `row`. */
    Q_INVOKABLE void updatePunchEdit(int row, kv::PunchEditsViewController::Answer answer);

Q_SIGNALS:
    void listChanged();

protected:
    void viewDidLoad() override;

private:
    void updateLabel();
    static QCoro::Task<void> send(
        QPointer<PunchEditsViewController> self, KVDataCache *cache, std::int64_t punchEditId, int option);

    std::shared_ptr<PunchEditsEnvironment> m_environment;
    Dependencies m_deps;
    PunchEditCardsModel m_cards;
    QString m_before;
    QString m_count;
    QString m_after;
    bool m_busy = false;
    std::function<void()> m_completion;
};

} // namespace kv
