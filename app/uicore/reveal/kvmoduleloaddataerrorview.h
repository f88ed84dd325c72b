#pragma once

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

struct Instant;

/** The banner that tells a module's data could not be loaded: closed (0 high) or open (42 high). */
class KVModuleLoadDataErrorView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by a front or a module screen")

    Q_PROPERTY(double height READ height NOTIFY changed)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY changed)

public:
    static constexpr double openHeight = 42;

    explicit KVModuleLoadDataErrorView(QObject *parent = nullptr);
    ~KVModuleLoadDataErrorView() override;

    /** "Last Updated" and the date in the short date and time styles, or "Pull Down to Refresh" without one. */
    void openModuleLoadDataErrorBannerWithUpdatedDate(std::optional<Instant> date);
    void closeModuleLoadDataErrorBanner();

    [[nodiscard]] double height() const { return m_height; }
    [[nodiscard]] const QString &descriptionText() const { return m_description; }

Q_SIGNALS:
    void changed();

private:
    double m_height = 0;
    QString m_description;
};

} // namespace kv
