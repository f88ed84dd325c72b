#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>
// After the Qt headers: moc reads the standard library's comparison header wrongly on its own.
#include "messagerecipientchooser.h"

#include "uicomponents/scene/viewcontroller.h"
#include "uicore/lists/gadgetlistmodel.h"

#include <memory>

namespace kv {

class ImageCache;

/** One row of the recipient chooser: a schedule or a coworker, and whether it is chosen. */
struct MessageRecipientRow {
    Q_GADGET
    QML_VALUE_TYPE(messageRecipientRow)
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString detail MEMBER detail CONSTANT)
    Q_PROPERTY(QString initials MEMBER initials CONSTANT)
    Q_PROPERTY(QUrl photo MEMBER photo CONSTANT)
    Q_PROPERTY(bool isSchedule MEMBER isSchedule CONSTANT)
    Q_PROPERTY(bool chosen MEMBER chosen CONSTANT)
public:
    /** The contact's id, or the schedule's name. */
    QString key;
    QString title;
    QString detail;
    QString initials;
    /** A coworker's photo; empty: the initials. */
    QUrl photo;
    bool isSchedule = false;
    bool chosen = false;

    [[nodiscard]] QString diffIdentifier() const
    {
        return isSchedule ? QStringLiteral("s") + key : QStringLiteral("c") + key;
    }
    bool operator==(const MessageRecipientRow &) const = default;
};

/**
 * The recipient chooser of a draft: whole schedules or single coworkers, with a search over the names, on
 * a choice of its own. Done hands the chosen ids back to the compose screen that made it; Cancel drops the
 * choice and leaves the draft's recipients as they were.
 */
class MessagingRecipientsController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the compose screen makes its recipient chooser")
    Q_MOC_INCLUDE("uicomponents/images/imagecache.h")

    /** 0: the schedules, 1: the coworkers. */
    Q_PROPERTY(int segment READ segment WRITE setSegment NOTIFY changed)
    Q_PROPERTY(bool offersSchedules READ offersSchedules CONSTANT)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel *rows READ rows CONSTANT)
    /** Where the coworkers' photos are fetched and kept; null: initials only. */
    Q_PROPERTY(kv::ImageCache *photos READ photos CONSTANT)

public:
    /** `offersSchedules`: the store has a schedule module, and the chooser starts on the schedules. */
    MessagingRecipientsController(MessageRecipientChooser choice, bool offersSchedules, QObject *parent = nullptr);
    ~MessagingRecipientsController() override;

    [[nodiscard]] int segment() const { return m_segment; }
    void setSegment(int segment);
    [[nodiscard]] bool offersSchedules() const { return m_offersSchedules; }
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &text);
    [[nodiscard]] QAbstractItemModel *rows() { return &m_rows; }
    [[nodiscard]] ImageCache *photos() const { return m_photos.get(); }
    /** Before the page is shown. */
    void setPhotos(std::shared_ptr<ImageCache> photos) { m_photos = std::move(photos); }
    [[nodiscard]] const GadgetListModel<MessageRecipientRow> &rowModel() const { return m_rows; }
    /** The ids chosen so far. */
    [[nodiscard]] QStringList recipients() const { return m_choice.recipients(); }

    Q_INVOKABLE void toggleRow(const QString &key, bool isSchedule);
    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();
    /** Done: the ids chosen, the prefilled ones first. */
    void finished(const QStringList &recipients);
    void cancelled();

private:
    void rebuildRows();

    MessageRecipientChooser m_choice;
    bool m_offersSchedules;
    int m_segment;
    QString m_search;
    std::shared_ptr<ImageCache> m_photos;
    GadgetListModel<MessageRecipientRow> m_rows;
};

} // namespace kv
