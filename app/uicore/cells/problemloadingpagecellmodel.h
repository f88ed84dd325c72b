#pragma once

#ifndef Q_MOC_RUN
#include "foundation/instant.h"
#endif

#include <QObject>
#include <QString>
#include <qqmlregistration.h>

#include <memory>
#include <optional>

namespace kv {

class KVDateTimeFormatter;

/**
 * The row (or collection header) a list shows when its page could not be loaded: a fixed notice and a
 * second line with the time of the last good load, or the hint to pull down and try again.
 */
class ProblemLoadingPageCellModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("lists fill their rows in C++")

    Q_PROPERTY(QString line1 READ line1 CONSTANT)
    Q_PROPERTY(QString line2 READ line2 NOTIFY changed)

public:
    explicit ProblemLoadingPageCellModel(QObject *parent = nullptr);
    ~ProblemLoadingPageCellModel() override;

    /** Short date and time in the device's locale and zone; none shows the pull-down hint. */
    void setLastUpdatedDate(std::optional<Instant> date);

    [[nodiscard]] QString line1() const;
    [[nodiscard]] QString line2() const { return m_line2; }

Q_SIGNALS:
    void changed();

private:
    std::unique_ptr<KVDateTimeFormatter> m_formatter;
    QString m_line2;
};

} // namespace kv
