#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

namespace kv {

/**
 * What the kit's refresh header shows: its icon's turn (the pull progress, held to 0 to 1) and its line
 * of text: "Loading" while the refresh runs, else when the content was last updated (short date and
 * time in the device's locale and zone, today and yesterday as words), or nothing when it never was.
 */
class KVRefreshViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY changed)
    Q_PROPERTY(bool isSpining READ isSpining WRITE setSpining NOTIFY changed)
    Q_PROPERTY(QDateTime lastUpdatedDate READ lastUpdatedDate WRITE setLastUpdatedDate NOTIFY changed)
    Q_PROPERTY(QString dateString READ dateString NOTIFY changed)

public:
    explicit KVRefreshViewModel(QObject *parent = nullptr);
    ~KVRefreshViewModel() override;

    /** The date as the header writes it: relative day, short time. */
    [[nodiscard]] static QString formatLastUpdated(const QDateTime &date);

    [[nodiscard]] double progress() const { return m_progress; }
    void setProgress(double progress);
    [[nodiscard]] bool isSpining() const { return m_spining; }
    void setSpining(bool spining);
    /** Invalid: never updated. */
    [[nodiscard]] QDateTime lastUpdatedDate() const { return m_lastUpdated; }
    void setLastUpdatedDate(const QDateTime &date);
    [[nodiscard]] QString dateString() const;

Q_SIGNALS:
    void changed();

private:
    double m_progress = 0;
    bool m_spining = false;
    QDateTime m_lastUpdated;
};

} // namespace kv
