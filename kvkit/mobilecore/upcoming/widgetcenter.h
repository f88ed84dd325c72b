#pragma once

#include <QString>

#include <QCoro/QCoroFwd>

#include <memory>
#include <vector>

class QLockFile;

namespace kv {

/** One widget the user has placed, as the widget list names it. */
struct WidgetConfiguration {
    QString kind;

    bool operator==(const WidgetConfiguration &) const = default;
};

/** The widgets the user has placed on the home screen. */
class WidgetCenterProtocol {
public:
    virtual ~WidgetCenterProtocol();
    /** Every placed widget; fails when the list cannot be read. */
    [[nodiscard]] virtual QCoro::Task<std::vector<WidgetConfiguration>> currentConfigurations() = 0;
};

/**
 * The desktop's widget list: a widget counts as placed while its window runs, which it shows by holding a
 * lock file named after its kind in the "widgets" folder of the shared app-group folder. A lock left by a
 * widget that died counts as nothing.
 */
class WidgetCenter final : public WidgetCenterProtocol {
public:
    /** `groupFolder` is the shared app-group folder. */
    explicit WidgetCenter(QString groupFolder);
    ~WidgetCenter() override;

    [[nodiscard]] QCoro::Task<std::vector<WidgetConfiguration>> currentConfigurations() override;

    /**
     * Marks a widget of `kind` as placed for as long as the returned lock lives; none when the folder
     * cannot be written.
     */
    [[nodiscard]] static std::unique_ptr<QLockFile> holdPlacement(const QString &groupFolder, const QString &kind);

private:
    QString m_groupFolder;
};

} // namespace kv
