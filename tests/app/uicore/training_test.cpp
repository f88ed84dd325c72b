// The training page: its address, the "Client-Pod" header only with a pod, its analytics, and the one
// link that leaves the app.
#include "uicore/training/trainingenvironment.h"
#include "uicore/training/trainingviewcontroller.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace kv {
namespace {

/** The session's pod, and what the screen tracked, opened and made; a profile only when asked to make one. */
class RecordingTrainingEnvironment final : public TrainingEnvironment {
public:
    QString serverURL() override { return server; }
    void track(const QString &name, const QVariantMap &parameters) override { events.emplace_back(name, parameters); }
    std::optional<QString> clientPod() override { return pod; }
    void logTrainingViewed() override { ++viewed; }
    void openExternally(const QUrl &url) override { opened.push_back(url); }
    QObject *makeProfile(QObject *owner, std::function<std::optional<QString>()> clientPod) override
    {
        if (!makesProfiles)
            return nullptr;
        ++made;
        givenPod = std::move(clientPod);
        return new QObject(owner);
    }

    QString server = u"https://kv.example/base/"_s;
    std::optional<QString> pod;
    bool makesProfiles = false;
    std::vector<std::pair<QString, QVariantMap>> events;
    std::vector<QUrl> opened;
    int viewed = 0;
    int made = 0;
    std::function<std::optional<QString>()> givenPod;
};

class TrainingPage : public testing::Test {
protected:
    std::unique_ptr<TrainingViewController> controller(std::optional<QString> pod)
    {
        environment->pod = std::move(pod);
        TrainingViewController::Options options;
        options.appStoreHost = u"apps.example"_s;
        options.trainingAppStoreId = u"id4242"_s;
        return std::make_unique<TrainingViewController>(environment, options);
    }

    std::shared_ptr<RecordingTrainingEnvironment> environment = std::make_shared<RecordingTrainingEnvironment>();
};

TEST_F(TrainingPage, LoadsTheIntroductionWithThePodWhenThereIsOne)
{
    auto withPod = controller(u"pod-7"_s);
    withPod->beginAppearanceTransition(true);
    withPod->endAppearanceTransition();
    EXPECT_EQ(withPod->pageUrl(), QUrl(u"https://kv.example/base/kv/jsp/preload/mlurvane/lurvane-intro-ios.html"_s));
    EXPECT_EQ(withPod->pageHeaders().value(u"Client-Pod"_s), u"pod-7"_s);
    EXPECT_EQ(withPod->moduleTitle(), u"Training"_s);
    EXPECT_EQ(environment->viewed, 1);
    ASSERT_EQ(environment->events.size(), 1u);
    EXPECT_EQ(environment->events[0].first, u"view_item"_s);
    EXPECT_EQ(environment->events[0].second.value(u"item_category"_s).toString(), u"Training App Ad Screen"_s);

    auto withoutPod = controller(std::nullopt);
    withoutPod->loadViewIfNeeded();
    EXPECT_FALSE(withoutPod->pageHeaders().contains(u"Client-Pod"_s));
}

// The page's profile is made once, at load, by the app, with the session's pod as it is at each request;
// until the page reports it has drawn, the screen says it is loading.
TEST_F(TrainingPage, MakesItsProfileOnceAndKnowsWhenThePageHasDrawn)
{
    environment->server = u"https://kv.example"_s;
    environment->pod = u"pod-1"_s;
    environment->makesProfiles = true;
    TrainingViewController c(environment, {});
    EXPECT_EQ(c.profile(), nullptr);
    c.loadViewIfNeeded();
    c.beginAppearanceTransition(true);
    c.endAppearanceTransition();
    c.beginAppearanceTransition(true);
    EXPECT_EQ(environment->made, 1);
    ASSERT_NE(c.profile(), nullptr);
    EXPECT_EQ(c.profile()->parent(), &c);
    environment->pod = u"pod-2"_s; // a store switch: the next request carries the new pod
    EXPECT_EQ(environment->givenPod(), std::optional<QString>(u"pod-2"_s));

    EXPECT_FALSE(c.pageLoaded());
    c.pageFinished();
    EXPECT_TRUE(c.pageLoaded());
}

TEST_F(TrainingPage, OnlyTheTrainingAppsStoreLinkLeavesTheApp)
{
    auto c = controller(std::nullopt);
    c->loadViewIfNeeded();
    environment->events.clear();
    EXPECT_TRUE(c->decidePolicy(QUrl(u"https://kv.example/kv/jsp/preload/mlurvane/more.html"_s)));
    EXPECT_TRUE(c->decidePolicy(QUrl(u"https://apps.example/app/other/id9999"_s)));
    EXPECT_TRUE(c->decidePolicy(QUrl(u"https://elsewhere.example/app/id4242"_s)));
    EXPECT_TRUE(environment->opened.empty());
    EXPECT_TRUE(environment->events.empty());

    const QUrl store(u"https://apps.example/us/app/lurvane/id4242"_s);
    EXPECT_FALSE(c->decidePolicy(store));
    EXPECT_EQ(environment->opened, std::vector<QUrl>{store});
    ASSERT_EQ(environment->events.size(), 1u);
    EXPECT_EQ(environment->events[0].first, u"Training App Ad"_s);
    EXPECT_EQ(environment->events[0].second.value(u"select_content"_s).toString(), u"Opened App Store"_s);
    EXPECT_EQ(environment->events[0].second.value(u"item_name"_s).toString(),
        u"Button clicked to open Lurvane app store link"_s);
}

} // namespace
} // namespace kv
