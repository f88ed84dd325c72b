#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/** The row of an empty list: a picture and two lines saying why nothing is listed. */
class NoDataCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists fill their rows in C++")

    Q_PROPERTY(kv::NoDataCellModel::Layout layout READ layout CONSTANT)
    Q_PROPERTY(QString imageName READ imageName NOTIFY changed)
    Q_PROPERTY(bool showsDefaultImage READ showsDefaultImage NOTIFY changed)
    Q_PROPERTY(QString styledText READ styledText NOTIFY changed)

public:
    /** The grey-icon row and the one with a blue round icon. */
    enum class Layout { Plain, BlueIcon };
    Q_ENUM(Layout)

    /** The picture shown when the list names none. */
    static constexpr char defaultImageName[] = "bg-0099cc.png";

    explicit NoDataCellModel(Layout layout, QObject *parent = nullptr);
    ~NoDataCellModel() override;

    void configureImage(std::optional<QString> imageName, std::optional<QString> line1, std::optional<QString> line2);

    /** Line 1 in italics in the dark text colour, line 2 smaller in the light one. */
    [[nodiscard]] static QString attributedText(std::optional<QString> line1, std::optional<QString> line2);

    [[nodiscard]] Layout layout() const { return m_layout; }
    [[nodiscard]] QString imageName() const { return m_imageName; }
    [[nodiscard]] bool showsDefaultImage() const { return m_imageName == QLatin1StringView(defaultImageName); }
    [[nodiscard]] QString styledText() const { return m_styledText; }

Q_SIGNALS:
    void changed();

private:
    Layout m_layout;
    QString m_imageName = QString::fromLatin1(defaultImageName);
    QString m_styledText;
};

} // namespace kv
