#pragma once

#include "reachability/networkpathsource.h"

#include <memory>

class QObject;

namespace kv {

/**
 * The platform's network information (QNetworkInformation). Where no backend can
 * be loaded (a container, a CI machine) the path is reported as satisfied once
 * and never changes, so nothing is refused as offline for want of a monitor.
 */
class SystemPathSource : public NetworkPathSource {
public:
    SystemPathSource();
    ~SystemPathSource() override;

    NetworkPath start(Handler handler) override;
    void cancel() override;

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace kv
