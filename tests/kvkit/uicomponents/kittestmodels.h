#pragma once

// Models of the kit's protocols for the tests and the gallery: they keep what they are given, record what
// the views ask of them and announce their changes as the app's models do.

#include "uicomponents/lists/chooserviewmodelprotocol.h"
#include "uicomponents/selectstore/selectstoreviewmodelprotocol.h"
#include "uicomponents/selectstore/spinnerpresenterprotocol.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

namespace kv::test {

class RecordingChooserModel final : public ChooserViewModelProtocol {
    Q_OBJECT

public:
    explicit RecordingChooserModel(QObject *parent = nullptr) : ChooserViewModelProtocol(parent) {}

    QString navigationTitle() const override { return title; }
    std::optional<QString> headerMessage() const override { return header; }
    QList<ChooserItem> displayChoices() const override { return choices; }
    std::optional<ChooserItem> selectedChoice() const override { return selected; }
    void setSelectedChoice(std::optional<ChooserItem> choice) override
    {
        calls << QStringLiteral("select ") + (choice ? choice->name : QStringLiteral("none"));
        selected = std::move(choice);
        if (announces)
            Q_EMIT changed();
    }
    QString actionTitle() const override { return action_; }
    void cancelAction() override { calls << QStringLiteral("cancel"); }
    void action() override
    {
        calls << QStringLiteral("action ") + (selected ? selected->name : QStringLiteral("none"));
    }

    QString title = QStringLiteral("Choose a store");
    std::optional<QString> header;
    QList<ChooserItem> choices;
    std::optional<ChooserItem> selected;
    QString action_ = QStringLiteral("Continue");
    bool announces = true;
    QStringList calls;
};

class RecordingSpinner final : public SpinnerPresenterProtocol {
    Q_OBJECT

public:
    explicit RecordingSpinner(QStringList &log, QObject *parent = nullptr)
        : SpinnerPresenterProtocol(parent), m_log(log)
    {
    }
    QObject *addActivityIndicator() override
    {
        m_log << QStringLiteral("spinner on");
        return nullptr;
    }
    void removeActivityIndicator(QObject *) override { m_log << QStringLiteral("spinner off"); }
    void removeActivityIndicator() override { m_log << QStringLiteral("spinner off"); }

private:
    QStringList &m_log;
};

/**
 * A store switcher's model: the search filters by name, a switch takes as long as the test lets it
 * (`finishSwitch`), and it can fail with an error. Everything the views do to it is logged.
 */
class RecordingStoreModel final : public SelectStoreViewModelProtocol {
    Q_OBJECT

public:
    explicit RecordingStoreModel(QStringList &log, QObject *parent = nullptr);

    QList<StoreItem> displayStores() const override;
    std::optional<StoreItem> selectedStore() const override { return selected; }
    void setSelectedStore(std::optional<StoreItem> store) override;
    std::optional<ErrorModel> error() const override { return m_error; }
    void setError(std::optional<ErrorModel> error) override;
    QString searchString() const override { return m_search; }
    void setSearchString(const QString &text) override;
    bool showingSelectStorePicker() const override { return m_showing; }
    void setShowingSelectStorePicker(bool showing) override;
    std::optional<QUrl> aboveStoreURL() const override { return m_aboveStore; }
    bool isMultipleStore() const override { return stores.size() > 1; }
    QString storeName() const override { return current.name(); }
    QCoro::Task<void> manageStore(std::optional<StoreItem> store) override;
    void clear() override;
    void logSelectStoreViewed() override { m_log << QStringLiteral("viewed"); }
    void logSelectStoreDoneButtonClicked() override { m_log << QStringLiteral("done tapped"); }
    void logSelectStoreCancelButtonClicked() override { m_log << QStringLiteral("cancel tapped"); }

    void setAboveStoreURL(std::optional<QUrl> url);
    /** Ends the switch now running; with an error it fails. */
    void finishSwitch(std::optional<QString> failure = std::nullopt);

    QList<StoreItem> stores;
    StoreItem current;
    std::optional<StoreItem> selected;
    int runningSwitches = 0;

Q_SIGNALS:
    void switchFinished();

private:
    QStringList &m_log;
    std::optional<ErrorModel> m_error;
    QString m_search;
    bool m_showing = false;
    std::optional<QUrl> m_aboveStore;
    std::optional<QString> m_failure;
};

} // namespace kv::test
