#pragma once

#include <QObject>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "stafflist.h"

#include "uicore/lists/gadgetlistmodel.h"
#include "uicore/modules/kvmodulemasterviewcontroller.h"
#include "uicore/reveal/kvmoduleloaddataerrorview.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <memory>
#include <optional>
#include <vector>

namespace kv {

class AlertPresenter;
class CommonImageViewController;
class ContactActionsServiceProtocol;
class DefaultsStore;
class ImageCache;
class KVDataCache;
class MessagingComposeViewController;
class PhotoCache;
class RevealFrontViewController;
class ScreenRequest;
class StaffEnvironment;

/** One row of the staff list: a section's letter, or a person with the names of the person's schedules. */
struct StaffRow {
    Q_GADGET
    QML_VALUE_TYPE(staffRow)
    Q_PROPERTY(bool isHeader MEMBER isHeader CONSTANT)
    Q_PROPERTY(QString contactId MEMBER contactId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
public:
    bool isHeader = false;
    QString contactId;
    QString title;
    QString detail;
    /** Empty: the grey avatar. */
    QUrl photo;
    bool selected = false;

    [[nodiscard]] QString diffIdentifier() const
    {
        return isHeader ? QStringLiteral("h") + title : QStringLiteral("c") + contactId;
    }
    bool operator==(const StaffRow &) const = default;
};

/**
 * The older staff list (side-menu module 16): the store's coworkers from the contact book, in sections
 * by the first letter of their name with an index, a search of one or more words over names and
 * schedules, and the detail of one person with call, text, e-mail and (with the right to message
 * coworkers) an in-app message behind the messaging terms of use.
 */
class StaffViewController : public kv::KVModuleMasterViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the staff coordinator makes its screen")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("messages/messagingcomposeviewcontroller.h")
    Q_MOC_INCLUDE("uicomponents/images/imagecache.h")
    Q_MOC_INCLUDE("uicore/editors/commonimageviewcontroller.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(QStringList sectionIndex READ sectionIndex NOTIFY listChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY listChanged)
    Q_PROPERTY(bool showsProblemLoading READ showsProblemLoading NOTIFY listChanged)
    /** The phone's load-error banner; a tablet shows the front's. */
    Q_PROPERTY(kv::KVModuleLoadDataErrorView *loadDataErrorView READ loadDataErrorView CONSTANT)
    Q_PROPERTY(bool inSearch READ inSearch NOTIFY listChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY listChanged)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

    Q_PROPERTY(bool detailOpen READ detailOpen NOTIFY detailChanged)
    Q_PROPERTY(QString detailName READ detailName NOTIFY detailChanged)
    Q_PROPERTY(QString detailSchedules READ detailSchedules NOTIFY detailChanged)
    Q_PROPERTY(QUrl detailPhoto READ detailPhoto NOTIFY detailChanged)
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY detailChanged)
    Q_PROPERTY(QString emailText READ emailText NOTIFY detailChanged)
    Q_PROPERTY(bool canCall READ canCall NOTIFY detailChanged)
    Q_PROPERTY(bool canEmail READ canEmail NOTIFY detailChanged)
    Q_PROPERTY(bool canMessage READ canMessage CONSTANT)

    Q_PROPERTY(bool termsShown READ termsShown NOTIFY messageChanged)
    Q_PROPERTY(kv::MessagingComposeViewController *compose READ compose NOTIFY messageChanged)
    /** The open person's photo full screen; none while it is not open. */
    Q_PROPERTY(kv::CommonImageViewController *photoViewer READ photoViewer NOTIFY photoViewerChanged)

public:
    /** The detail's actions. */
    enum Action { Call = 0, Text = 1, Email = 2, Message = 3 };
    Q_ENUM(Action)

    struct Dependencies {
        QPointer<KVDataCache> cache;
        std::shared_ptr<ContactActionsServiceProtocol> actions;
        /** Where the messaging terms' acceptance is kept; never null. */
        DefaultsStore *defaults = nullptr;
        std::shared_ptr<const StaffEnvironment> environment; ///< never null
        /** The app's picture cache, which also makes the photos' addresses; none: the grey avatar only. */
        std::shared_ptr<PhotoCache> photos;
        bool isPad = false;
    };

    explicit StaffViewController(Dependencies deps, QObject *parent = nullptr);
    ~StaffViewController() override;

    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<StaffRow> &listRows() const { return m_rows; }
    [[nodiscard]] const std::vector<StaffSection> &sections() const { return m_sections; }
    [[nodiscard]] QStringList sectionIndex() const;
    [[nodiscard]] bool loaded() const { return m_loaded; }
    /**
     * Whether the last load counts as done: it did not fail, or the people are fresh. Until it does, the
     * index starts with an empty title.
     */
    [[nodiscard]] bool hasPerformedInitialDataLoad() const { return m_hasPerformedInitialDataLoad; }
    /**
     * The banner, as the last load left it: the people are over five minutes old (or were never loaded), or
     * the load failed.
     */
    [[nodiscard]] bool showsProblemLoading() const { return m_shouldShowLoadDataErrorBanner; }
    [[nodiscard]] KVModuleLoadDataErrorView *loadDataErrorView() { return &m_loadDataErrorView; }
    [[nodiscard]] bool inSearch() const { return m_inSearch; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] ImageCache *photos() const;

    [[nodiscard]] bool detailOpen() const { return m_person.has_value(); }
    [[nodiscard]] QString detailName() const { return m_person ? m_person->displayName : QString(); }
    [[nodiscard]] QString detailSchedules() const { return m_person ? m_person->schedules : QString(); }
    [[nodiscard]] QUrl detailPhoto() const;
    [[nodiscard]] QString phoneText() const;
    [[nodiscard]] QString emailText() const;
    [[nodiscard]] bool canCall() const { return m_person && staffHasNumber(m_person->phone); }
    [[nodiscard]] bool canEmail() const { return m_person && staffHasEmail(m_person->email); }
    [[nodiscard]] bool canMessage() const;
    [[nodiscard]] bool termsShown() const { return m_termsShown; }
    [[nodiscard]] MessagingComposeViewController *compose() const { return m_compose; }
    [[nodiscard]] CommonImageViewController *photoViewer() const { return m_photoViewer; }

    Q_INVOKABLE void reload();
    /** The list row of a section's header, for the index; 0 when there is no such section. */
    Q_INVOKABLE int rowForSection(const QString &key) const;
    Q_INVOKABLE void beginSearch();
    Q_INVOKABLE void setSearchText(const QString &text);
    Q_INVOKABLE void cancelSearch();
    Q_INVOKABLE void openPerson(const QString &contactId);
    /**
     * The user's tap on a person's row: the person opens, and on a tablet the row's tap wins over the list's own
     * tap, bringing list and detail back side by side.
     */
    Q_INVOKABLE void tapPerson(const QString &contactId);
    /** A tap anywhere on the tablet's detail: list and detail back side by side. */
    Q_INVOKABLE void detailTapped();
    Q_INVOKABLE void closeDetail();
    /** A tap on an action row; an action the person cannot take does nothing. */
    Q_INVOKABLE void act(int action);
    Q_INVOKABLE void acceptTerms();
    Q_INVOKABLE void declineTerms();
    /** A tap on the open person's photo, while the photo (not the grey avatar) shows: the photo full screen. */
    Q_INVOKABLE void openPhoto();
    /**
     * A photo whose server could not be reached: the first of a load of the list says so in an alert, the
     * others only keep the grey avatar, so scrolling past many never stacks up alerts.
     */
    Q_INVOKABLE void photoUnreachable(const QString &message);

Q_SIGNALS:
    void listChanged();
    void detailChanged();
    void messageChanged();
    void photoViewerChanged();
    /** The search ended without the search bar's Cancel (the side menu opened): the bar leaves its field. */
    void searchEnded();

protected:
    void viewDidLoad() override;
    void viewWillAppear() override;
    void refreshControlAction() override;

private:
    void load();
    void finishLoad(bool failed);
    void showBusy(bool busy);
    void closePhoto();
    void rebuild();
    void openCompose();
    void closeCompose();

    Dependencies m_deps;
    GadgetListModel<StaffRow> m_rows;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    std::vector<StaffSection> m_sections;
    bool m_loaded = false;
    bool m_hasPerformedInitialDataLoad = false;
    bool m_shouldShowLoadDataErrorBanner = false;
    KVModuleLoadDataErrorView m_loadDataErrorView;
    /** The front spinning for the running load. */
    QPointer<RevealFrontViewController> m_busyFront;
    bool m_inSearch = false;
    QString m_searchText;
    std::vector<StaffPerson> m_found;
    std::optional<StaffPerson> m_person;
    bool m_termsShown = false;
    MessagingComposeViewController *m_compose = nullptr;
    CommonImageViewController *m_photoViewer = nullptr;
    bool m_photoNoticeShown = false;
};

} // namespace kv
