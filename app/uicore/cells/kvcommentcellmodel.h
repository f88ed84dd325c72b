#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace kv {

/** One comment as the cell shows it. */
struct CellComment {
    std::optional<QString> nickName;
    std::optional<QString> ownerName;
    std::int64_t ownerId = 0;
    std::optional<QString> text;
    QString createDate; ///< already formatted
};

/**
 * The texts of a comment row: who wrote it, the text and when. A row without a comment shows "NoneListed"
 * in the very light text colour; a row reused for a comment gets the normal name colour back.
 */
class KVCommentCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("comment lists fill their rows in C++")

    Q_PROPERTY(QString commenterName READ commenterName NOTIFY changed)
    Q_PROPERTY(QString commentBody READ commentBody NOTIFY changed)
    Q_PROPERTY(QString commentDate READ commentDate NOTIFY changed)
    Q_PROPERTY(QColor nameColor READ nameColor NOTIFY changed)

public:
    static constexpr char reuseIdentifier[] = "KVCommentTableViewCellID";

    /** `contactName` names a contact by id (the cached contacts), "NoName" when there is none. */
    explicit KVCommentCellModel(std::function<QString(std::int64_t)> contactName, QObject *parent = nullptr);
    ~KVCommentCellModel() override;

    void configureCellWithComment(const std::optional<CellComment> &comment);
    /** The nick name, else the owner name, else the contact's full name. */
    [[nodiscard]] QString ownerNameFromComment(const CellComment &comment) const;
    /**
     * The writer's name every comment list shows: the nick name, else the owner name, else the full name
     * `contactName` gives for the owner's id; "NoName" when none of them names anybody.
     */
    [[nodiscard]] static QString writerName(const std::optional<QString> &nickName,
        const std::optional<QString> &ownerName, std::int64_t ownerId,
        const std::function<QString(std::int64_t)> &contactName);

    [[nodiscard]] QString commenterName() const { return m_name; }
    [[nodiscard]] QString commentBody() const { return m_body; }
    [[nodiscard]] QString commentDate() const { return m_date; }
    [[nodiscard]] QColor nameColor() const { return m_nameColor; }

    [[nodiscard]] static QColor defaultNameColor();
    [[nodiscard]] static QColor emptyNameColor();

Q_SIGNALS:
    void changed();

private:
    std::function<QString(std::int64_t)> m_contactName;
    QString m_name;
    QString m_body;
    QString m_date;
    QColor m_nameColor = defaultNameColor();
};

} // namespace kv
