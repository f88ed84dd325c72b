#pragma once

#include "uicomponents/scene/viewcontroller.h"

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class PopUpEnvironment;
class PopUpLoader;

/**
 * The launch pop-up sequence: the terms, the preload messages, the survey and the punch edits, in that
 * order, each only when pending. Each step ends through its own action; after the last one the container
 * asks to be closed (`finished`) and runs its completion. One container at a time in the process
 * (`showing`), from the moment it is about to appear until it has gone.
 */
class PopUpViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("built by PopUpViewController::showWith")

    Q_PROPERTY(Step currentStep READ currentStep NOTIFY stateChanged)
    Q_PROPERTY(PunchEditsKind punchEditsKind READ punchEditsKind CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged)
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(PreloadPhase preloadPhase READ preloadPhase NOTIFY stateChanged)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY stateChanged)
    Q_PROPERTY(QString messageTitle READ messageTitle NOTIFY stateChanged)
    Q_PROPERTY(QUrl pageUrl READ pageUrl NOTIFY stateChanged)
    Q_PROPERTY(bool doneVisible READ doneVisible NOTIFY stateChanged)
    Q_PROPERTY(bool nextVisible READ nextVisible NOTIFY stateChanged)
    Q_PROPERTY(bool buttonsEnabled READ buttonsEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool closeVisible READ closeVisible NOTIFY stateChanged)
    Q_PROPERTY(bool isPad READ isPad CONSTANT)
    /** How the current step's web page stands, so the page area can say so while the page draws nothing. */
    Q_PROPERTY(PageState pageState READ pageState NOTIFY stateChanged)
    /** Whether the pages are shown in a browser (off in offscreen runs without one). */
    Q_PROPERTY(bool webContentEnabled READ webContentEnabled CONSTANT)
    /** The punch-edit step's screen, as the app built it; empty outside that step. */
    Q_PROPERTY(QUrl punchEditsPage READ punchEditsPage NOTIFY stateChanged)
    Q_PROPERTY(QVariantMap punchEditsProperties READ punchEditsProperties NOTIFY stateChanged)

public:
    enum class Step { None, TermsAndConditions, Preloads, Survey, PunchEdits };
    Q_ENUM(Step)
    enum class PunchEditsKind { NativeList, WebPage };
    Q_ENUM(PunchEditsKind)
    enum class PreloadPhase { Card, Message };
    Q_ENUM(PreloadPhase)
    enum class PageState { NoPage, Loading, Loaded, Failed };
    Q_ENUM(PageState)

    /** Which steps to build. */
    struct Flags {
        bool termsAndConditions = false;
        bool preloads = false;
        bool surveys = false;
        bool punchEdits = false;
        [[nodiscard]] bool any() const { return termsAndConditions || preloads || surveys || punchEdits; }
        bool operator==(const Flags &) const = default;
    };

    PopUpViewController(
        std::shared_ptr<PopUpEnvironment> environment, Flags flags, bool isPad, bool webContentEnabled = true);
    ~PopUpViewController() override;

    /** True while a container is on screen, in the whole process. */
    [[nodiscard]] static bool showing();
    static void setShowing(bool value);

    /** The steps a full check asks for; none when nothing is pending or the session cannot show them. */
    [[nodiscard]] static QCoro::Task<std::optional<Flags>> decide(
        std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment);
    /** The punch-edit step alone, when a reload finds edits pending. */
    [[nodiscard]] static QCoro::Task<std::optional<Flags>> decideConsent(
        std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment);
    /** decide() with a callback on the main thread: the built container, or none. */
    static void showWith(std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment, bool isPad,
        std::function<void(std::unique_ptr<PopUpViewController>)> completion, bool webContentEnabled = true);
    static void showConsentWith(std::shared_ptr<PopUpLoader> loader, std::shared_ptr<PopUpEnvironment> environment,
        bool isPad, std::function<void(std::unique_ptr<PopUpViewController>)> completion,
        bool webContentEnabled = true);

    /** Whether the survey step is due: preloads reported, a session, and no survey yet today in it. */
    [[nodiscard]] static bool hasSurveys(const PopUpEnvironment &environment);

    [[nodiscard]] const std::vector<Step> &steps() const { return m_steps; }
    [[nodiscard]] Step currentStep() const;
    [[nodiscard]] PunchEditsKind punchEditsKind() const { return m_punchEditsKind; }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QUrl termsUrl() const { return m_termsUrl; }
    [[nodiscard]] PreloadPhase preloadPhase() const { return m_preloadPhase; }
    [[nodiscard]] QString cardTitle() const { return m_cardTitle; }
    [[nodiscard]] QString messageTitle() const { return m_messageTitle; }
    /** The web page of the current preload message or survey; empty when none loads. */
    [[nodiscard]] QUrl pageUrl() const { return m_pageUrl; }
    [[nodiscard]] bool doneVisible() const { return m_doneVisible; }
    [[nodiscard]] bool nextVisible() const { return m_nextVisible; }
    [[nodiscard]] bool buttonsEnabled() const { return m_buttonsEnabled; }
    /** The way out of a page that ends only through its own close signal and could not load. */
    [[nodiscard]] bool closeVisible() const { return m_closeVisible; }
    [[nodiscard]] bool isPad() const { return m_isPad; }
    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] PageState pageState() const;
    [[nodiscard]] bool webContentEnabled() const { return m_webContentEnabled; }
    [[nodiscard]] QUrl punchEditsPage() const { return m_punchEditsPage; }
    [[nodiscard]] QVariantMap punchEditsProperties() const { return m_punchEditsProperties; }

    /** Called once, after the last step (or a decline) ended the sequence. */
    void setCompletionBlock(std::function<void()> completion) { m_completion = std::move(completion); }

    /** Ends the current step; after the last one the sequence finishes. */
    Q_INVOKABLE void showNextPopUp();

    // Terms
    Q_INVOKABLE void acceptPressed();
    Q_INVOKABLE void declinePressed();
    // Preload card and message page
    Q_INVOKABLE void viewMessagePressed();
    Q_INVOKABLE void donePressed();
    Q_INVOKABLE void nextPressed();
    Q_INVOKABLE void closePressed();
    Q_INVOKABLE void refreshPage();
    // The punch-edit step's screen ended.
    Q_INVOKABLE void punchEditsFinished();

    /** Web pages: whether to follow a navigation (`userInitiated`: a tapped link). */
    Q_INVOKABLE bool decidePolicy(const QUrl &url, bool userInitiated);
    Q_INVOKABLE void pageStarted();
    Q_INVOKABLE void pageFinished();
    Q_INVOKABLE void pageFailed();

Q_SIGNALS:
    void stateChanged();
    /** The sequence is over: close the container. */
    void finished();

protected:
    void viewWillAppear() override;
    void viewDidDisappear() override;

private:
    void enterStep();
    void finish();
    void loadMessagePage();
    void showDone();
    void showNext();
    void hideButtons();
    void setBusy(bool value);
    void endPreloadStep();
    static QCoro::Task<void> acceptTerms(QPointer<PopUpViewController> self, std::shared_ptr<PopUpEnvironment> env);
    enum class AfterMark { EndStep, LoadNext, CloseSignal };
    static QCoro::Task<void> markAsRead(
        QPointer<PopUpViewController> self, std::shared_ptr<PopUpEnvironment> env, AfterMark then);

    std::shared_ptr<PopUpEnvironment> m_environment;
    std::vector<Step> m_steps;
    std::size_t m_index = 0;
    PunchEditsKind m_punchEditsKind = PunchEditsKind::WebPage;
    bool m_isPad = false;
    bool m_busy = false;
    bool m_finished = false;
    bool m_setShowing = false;
    QUrl m_termsUrl;
    PreloadPhase m_preloadPhase = PreloadPhase::Card;
    QString m_cardTitle;
    QString m_messageTitle;
    QUrl m_pageUrl;
    bool m_doneVisible = false;
    bool m_nextVisible = false;
    bool m_buttonsEnabled = false;
    bool m_closeVisible = false;
    bool m_pageLoaded = false;
    bool m_pageFailed = false;
    bool m_webContentEnabled = true;
    QUrl m_punchEditsPage;
    QVariantMap m_punchEditsProperties;
    std::shared_ptr<void> m_punchEditsKeepAlive;
    std::function<void()> m_completion;
};

} // namespace kv
