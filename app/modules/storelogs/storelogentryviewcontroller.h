#pragma once

#include "uicomponents/scene/viewcontroller.h"
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "kvqtlhelper.h"
#include "storelogrows.h"

#include "kvindexpathdatamodel.h"
#include "shell/deeplinking/deeplinkingtransitioncoordinator.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class KVQTLModel;
class PhotoAttachments;
class ScreenRequest;
class StoreLogPhotoDraft;
class StoreLogsEnvironment;

/**
 * One store-log entry with its photos and replies (opening an entry reads it), who has read them on
 * request, the read mark of a reply, the reply editor with its photos, and the author's changes to the
 * entry and her replies as the edit rules allow. A tapped photo is fetched once and shown over the
 * screen; any other file opens in the platform's viewer. A link to a reply ends here.
 */
class StoreLogEntryViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the store-log list makes its entry detail")
    Q_MOC_INCLUDE("uicomponents/alerts/alertpresenter.h")
    Q_MOC_INCLUDE("uicomponents/scene/screenrequest.h")
    Q_MOC_INCLUDE("uicore/photos/photoattachments.h")
    Q_MOC_INCLUDE("storelogphotos.h")

    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(kv::AlertPresenter *alerts READ alerts CONSTANT)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY detailChanged)
    /** Edit and Trash show for the open entry: its author, unread by others, written today. */
    Q_PROPERTY(bool canEditEntry READ canEditEntry NOTIFY detailChanged)
    /** The reply a link pointed at, shown first; 0 for none. */
    Q_PROPERTY(QString linkedReplyId READ linkedReplyId NOTIFY detailChanged)
    /** The entry and its replies show who has read them; off for every entry opened. */
    Q_PROPERTY(bool showReaders READ showReaders NOTIFY detailChanged)
    Q_PROPERTY(bool replyEditorOpen READ replyEditorOpen NOTIFY detailChanged)
    /** The reply editor changes an existing reply rather than writing a new one. */
    Q_PROPERTY(bool replyEditorEditing READ replyEditorEditing NOTIFY detailChanged)
    /** The text the reply editor starts with: the edited reply's, else empty. */
    Q_PROPERTY(QString replyEditorText READ replyEditorText NOTIFY detailChanged)
    /** The longest reply, in UTF-16 units; the editor refuses a change past it. */
    Q_PROPERTY(int replyMaxLength READ replyMaxLengthValue CONSTANT)
    /** The photos of the reply editor. */
    Q_PROPERTY(kv::StoreLogPhotoDraft *replyPhotos READ replyPhotos CONSTANT)
    /** The picture shown over the screen. */
    Q_PROPERTY(kv::PhotoAttachments *viewer READ viewer CONSTANT)

public:
    static constexpr int replyMaxLength = 4000;

    struct Dependencies {
        std::shared_ptr<KVQTLModel> model; ///< never null
        std::shared_ptr<StoreLogsEnvironment> environment; ///< never null
        bool isPad = false;
        /** The one network manager: attachment files are fetched over it without the session's headers. */
        QPointer<QNetworkAccessManager> network;
        /** Where downloaded attachments and picked photos go. */
        QString filesFolder;
    };
    /** Opens the entry form on the entry; false when it no longer matches the store's setup. */
    using Editor = std::function<bool(const StoreLogItem &entry)>;

    explicit StoreLogEntryViewController(Dependencies deps, QObject *parent = nullptr);
    ~StoreLogEntryViewController() override;

    void setEditor(Editor editor) { m_editor = std::move(editor); }

    [[nodiscard]] QAbstractItemModel *rowsModel() { return &m_rows; }
    [[nodiscard]] const GadgetListModel<StoreLogDetailRow> &rows() const { return m_rows; }
    [[nodiscard]] ScreenRequest *request() const { return m_request.get(); }
    [[nodiscard]] AlertPresenter *alerts() const { return m_alerts; }
    [[nodiscard]] bool isPad() const { return m_deps.isPad; }
    [[nodiscard]] bool isOpen() const { return m_detail.has_value(); }
    [[nodiscard]] bool canEditEntry() const;
    [[nodiscard]] QString linkedReplyId() const { return qmlid::text(m_linkedReplyId); }
    [[nodiscard]] bool showReaders() const { return m_showReaders; }
    [[nodiscard]] bool replyEditorOpen() const { return m_replyEditorOpen; }
    [[nodiscard]] bool replyEditorEditing() const { return m_editedReplyId != 0; }
    [[nodiscard]] QString replyEditorText() const;
    [[nodiscard]] static int replyMaxLengthValue() { return replyMaxLength; }
    [[nodiscard]] StoreLogPhotoDraft *replyPhotos() const { return m_replyPhotos; }
    [[nodiscard]] PhotoAttachments *viewer() const { return m_viewer; }
    [[nodiscard]] const std::optional<StoreLogItem> &entry() const { return m_detail; }

    /**
     * Shows the entry (the list's copy while the server's loads) and reads it. With a reply link the
     * detail opens at that reply, or says the reply is gone.
     */
    void show(StoreLogItem entry, std::optional<DeepLinkingTransitionCoordinator> link = std::nullopt);
    /** The shown entry as the server now holds it. */
    void reload();
    Q_INVOKABLE void close();
    /** The detail row of the reply; -1 when it has none. */
    Q_INVOKABLE int rowOfReply(const QString &replyId) const;
    /** Shows or hides the readers of the entry and of each reply. */
    Q_INVOKABLE void toggleReaders();
    Q_INVOKABLE void markReplyRead(const QString &replyId);
    void markReplyRead(std::int64_t replyId);
    Q_INVOKABLE void openReplyEditor();
    Q_INVOKABLE void closeReplyEditor();
    /** Sends the new or edited reply; the editor stays open with its text while the server refuses it. */
    Q_INVOKABLE bool sendReply(const QString &text);
    /** The reply editor over one of the user's own replies, as the edit rules allow. */
    Q_INVOKABLE void editReply(const QString &replyId);
    void editReply(std::int64_t replyId);
    /** Asks first; then the reply's photos, then, when they all went, the reply. */
    Q_INVOKABLE void deleteReply(const QString &replyId);
    void deleteReply(std::int64_t replyId);
    /** The entry form on the open entry; an entry that no longer matches the store's setup says so. */
    Q_INVOKABLE void editEntry();
    /** Asks first; then the entry. */
    Q_INVOKABLE void deleteEntry();
    /**
     * Fetches the attachment of the open entry (each file once while the screen lives) and shows it: a
     * picture over the screen among the other pictures of the entry or of its reply, any other file alone in
     * the platform's viewer. A failed download says so and shows nothing.
     */
    Q_INVOKABLE void openAttachment(const QString &attachmentId);
    void openAttachment(std::int64_t attachmentId);
    /**
     * Opens the reply editor's photo of the row over the editor, among the reply's other photos, fetching the
     * stored ones not fetched yet; its trash and add buttons work on the editor's photos.
     */
    Q_INVOKABLE void openReplyPhoto(const QString &key);
    /** Where the reply editor's pictures are chosen from (the user's pictures folder unless set). */
    void setPhotoLibrary(const QString &folder);

Q_SIGNALS:
    void detailChanged();
    /** The server's copy of the shown entry arrived (and was read): the lists take it. */
    void entryLoaded(const kv::StoreLogItem &entry);
    /** A reply was stored; the editor closes. */
    void replySent();
    /** The open entry was deleted. */
    void entryDeleted();

private:
    void rebuildRows();
    void finishLink(const StoreLogItem &loaded);
    void confirmDeletion(std::function<void()> onDelete);
    /** The downloaded files: pictures in the viewer at `current`, any other single file in the platform's viewer. */
    void showFiles(const std::vector<older::TarnleyAttachmentDTO> &shown, qint64 current);
    [[nodiscard]] std::optional<older::ReplyEntryDTO> detailReply(std::int64_t replyId) const;
    [[nodiscard]] KVQTLHelper::User user() const;

    Dependencies m_deps;
    AlertPresenter *m_alerts;
    std::unique_ptr<ScreenRequest> m_request;
    StoreLogPhotoDraft *m_replyPhotos;
    PhotoAttachments *m_viewer;
    Editor m_editor;
    GadgetListModel<StoreLogDetailRow> m_rows;
    std::optional<StoreLogItem> m_detail;
    bool m_replyEditorOpen = false;
    bool m_showReaders = false;
    /** The reply the editor changes; 0 for a new reply. */
    std::int64_t m_editedReplyId = 0;
    std::optional<DeepLinkingTransitionCoordinator> m_link;
    qint64 m_linkedReplyId = 0;
    /** Downloaded attachments by id: a second look fetches nothing. */
    QHash<qint64, QString> m_downloaded;
};

} // namespace kv
