#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <qqmlregistration.h>

#include <optional>

namespace kv {

/**
 * What EmptyStateView shows for each kind of empty list: title, message, the optional action's title
 * and the illustration. The action shows only when the kind has one and the screen handles it.
 */
class EmptyStateViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(EmptyStateViewType viewType READ viewType WRITE setViewType NOTIFY changed)
    Q_PROPERTY(bool hasButtonHandler READ hasButtonHandler WRITE setHasButtonHandler NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QString buttonTitle READ buttonTitleText NOTIFY changed)
    Q_PROPERTY(bool showsButton READ showsButton NOTIFY changed)
    Q_PROPERTY(QUrl illustration READ illustration NOTIFY changed)

public:
    /** The raw values are those the older screens pass as integers. */
    enum class EmptyStateViewType { Messages = 0, Approvals = 1, Shifts = 2, Requests = 3, AutoPickup = 4 };
    Q_ENUM(EmptyStateViewType)

    explicit EmptyStateViewModel(QObject *parent = nullptr);
    ~EmptyStateViewModel() override;

    /** None for a raw value outside 0 to 4. */
    [[nodiscard]] static std::optional<EmptyStateViewType> fromRaw(int raw);
    /** The texts are looked up in the string table on each call. */
    [[nodiscard]] static QString title(EmptyStateViewType type);
    [[nodiscard]] static QString message(EmptyStateViewType type);
    [[nodiscard]] static std::optional<QString> buttonTitle(EmptyStateViewType type);
    [[nodiscard]] static QUrl illustration(EmptyStateViewType type);

    [[nodiscard]] EmptyStateViewType viewType() const { return m_viewType; }
    void setViewType(EmptyStateViewType type);
    [[nodiscard]] bool hasButtonHandler() const { return m_hasButtonHandler; }
    void setHasButtonHandler(bool has);
    [[nodiscard]] QString title() const { return title(m_viewType); }
    [[nodiscard]] QString message() const { return message(m_viewType); }
    [[nodiscard]] QString buttonTitleText() const { return buttonTitle(m_viewType).value_or(QString()); }
    [[nodiscard]] bool showsButton() const;
    [[nodiscard]] QUrl illustration() const { return illustration(m_viewType); }

Q_SIGNALS:
    void changed();

private:
    EmptyStateViewType m_viewType = EmptyStateViewType::Messages;
    bool m_hasButtonHandler = false;
};

} // namespace kv
