#pragma once

#include <QString>

namespace kv {

/** What the older approvals inbox records of its use; the app graph's analytics stand behind it. */
class NTOApprovalsAnalytics {
public:
    virtual ~NTOApprovalsAnalytics();

    /** The inbox was shown (a page view). */
    virtual void logApprovalsViewed() = 0;
    /** A pane showed a kind of item ("view_item" with the screen's name). */
    virtual void trackScreen(const QString &screenName) = 0;
};

} // namespace kv
