#pragma once

#include <QString>

namespace kv {

struct ZantoOrganizationConfigDTO;

/** What a tap on the pay-card banner asks of the screen that shows it. */
class ZantoBannerEnvironment {
public:
    virtual ~ZantoBannerEnvironment();

    /** Presents the "Learn More" sheet. */
    virtual void showDetail(ZantoOrganizationConfigDTO config) = 0;
    /** Told when neither the app nor its store page could be opened. */
    virtual void showFailure(QString message) = 0;
};

} // namespace kv
