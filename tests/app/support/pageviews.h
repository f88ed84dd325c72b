#pragma once

// The page views an app graph logs, for the screen tests that count them.

#include "mobilecore/util/analyticslogger.h"
#include "shell/registry/registry.h"

#include <QStringList>

#include <memory>

namespace kv::test {

/** Keeps the page name of every "page viewed" event, in order. */
struct PageViews : AnalyticsLoggerProtocol {
    void log(AnalyticsEvent event) override { log(event, {}); }
    void log(AnalyticsEvent event, const AnalyticsEventProperties &properties) override
    {
        if (event == AnalyticsEvent::pageViewed && properties.contains(AnalyticsProperty::pageName))
            pages << properties.at(AnalyticsProperty::pageName).value_or(QString());
    }
    QStringList pages;
};

/** Puts a page-view recorder in the place of the graph's analytics logger, from now on. */
inline std::shared_ptr<PageViews> recordPageViews(Registry &registry)
{
    auto views = std::make_shared<PageViews>();
    (void)registry.resolveOptional<AnalyticsLoggerProtocol>();
    registry.registerService<PageViews, AnalyticsLoggerProtocol>(
        Registry::Scope::application, [views](Resolver &) { return views; });
    return views;
}

} // namespace kv::test
