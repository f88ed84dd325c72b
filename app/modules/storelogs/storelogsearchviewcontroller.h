#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtlhelper.h"

#include "models/storelogsetups.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AlertPresenter;
class KVQTLModel;
class ScreenRequest;

/**
 * The store-log search: a text over a range of store days (the business today until others are chosen)
 * in one of the journals the user may see. While it is on, the list shows what it found; a failed
 * search keeps the previous results; Cancel shows the day's list again without a load.
 */
class StoreLogSearchViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log list makes its search")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool searchMode READ searchMode NOTIFY searchChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY searchChanged)
    /** The search's first and last store days, as the range row shows them. */
    Q_PROPERTY(QString startText READ startText NOTIFY searchChanged)
    Q_PROPERTY(QString endText READ endText NOTIFY searchChanged)
    /** The journals a search may look in, by their titles: those the user may see. */
    Q_PROPERTY(QStringList categories READ categories NOTIFY searchChanged)
    /** The journal the next search looks in: the first of them until another is chosen. */
    Q_PROPERTY(QString categoryText READ categoryText NOTIFY searchChanged)
    Q_PROPERTY(bool categoryMenuOpen READ categoryMenuOpen NOTIFY searchChanged)

public:
    explicit StoreLogSearchViewController(std::shared_ptr<KVQTLModel> model, QObject *parent = nullptr);
    ~StoreLogSearchViewController() override;

    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool searchMode() const;
    [[nodiscard]] QString summary() const;
    [[nodiscard]] KVQTLHelper::SearchRange range() const;
    [[nodiscard]] QString startText() const;
    [[nodiscard]] QString endText() const;
    [[nodiscard]] QStringList categories() const;
    [[nodiscard]] QString categoryText() const;
    [[nodiscard]] bool categoryMenuOpen() const { return m_categoryMenuOpen; }
    /** The searched text of the results shown. */
    [[nodiscard]] QString searchedText() const { return m_searchedText; }

    /** Searches the chosen journal over the range for a text with more than spaces in it; a failed search keeps
     * the previous results. */
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void openCategoryMenu();
    Q_INVOKABLE void closeCategoryMenu();
    /** Chooses the `index`th of `categories` for the next search. */
    Q_INVOKABLE void chooseCategory(int index);
    /** The range's days as the day picker starts with them. */
    Q_INVOKABLE QDateTime startDate() const;
    Q_INVOKABLE QDateTime endDate() const;
    /** Where the day picker's Today goes: business today of the chosen journal. */
    Q_INVOKABLE QDateTime pickerToday() const;
    /** A first day after the last moves the last day along (and the other way round). */
    Q_INVOKABLE void setStart(const QDateTime &picked);
    Q_INVOKABLE void setEnd(const QDateTime &picked);

Q_SIGNALS:
    void searchChanged();
    /** A search answered, or the search was left: the list shows it. */
    void resultsChanged();
    /** A search started or the search was left: the entry open beside the list closes. */
    void listReplaced();

private:
    [[nodiscard]] std::vector<KVQTLListType> journals() const;
    [[nodiscard]] KVQTLListType chosenCategory() const;

    std::shared_ptr<KVQTLModel> m_model;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    /** The journal chosen for searching; none: the first the user may see. */
    std::optional<KVQTLListType> m_category;
    bool m_categoryMenuOpen = false;
    /** Unset: the business day of today. */
    std::optional<KVQTLHelper::SearchRange> m_range;
    QString m_searchedText;
};

} // namespace kv
