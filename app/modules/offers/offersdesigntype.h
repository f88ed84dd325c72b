#pragma once

#include <QObject>
#include <QtQmlIntegration>

namespace kv {

/** The wording of the first-design offers screen. */
class OffersDesign : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")
public:
    enum class OffersDesignType { OfferedShiftsUI, PreapprovedOffersUI };
    Q_ENUM(OffersDesignType)
};
using OffersDesignType = OffersDesign::OffersDesignType;

} // namespace kv
