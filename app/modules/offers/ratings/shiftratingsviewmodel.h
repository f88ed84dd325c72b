#pragma once

// moc cannot read the rating rules' headers through <concepts>; it needs nothing from them.
#ifndef Q_MOC_RUN
#include "uicomponents/selectstore/activityindicatorhold.h"
#include "shiftratingsummary.h"
#endif

#include "shell/prompts/kvshiftratingshelper.h"
#include "uicomponents/scene/screenrequest.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace kv {

class AlertPresenter;
class ShiftRatingsServer;
class SpinnerPresenterProtocol;

/**
 * The rating of a worked shift and then the store's answers for its day: a value on five faces (or
 * thumbs), a main factor and Submit, or "not worked". A failed save shows its error and keeps the
 * rating for another try; a saved one moves on to the answers. Closing at any time sends nothing.
 */
class ShiftRatingsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rating prompt makes the model")

    Q_PROPERTY(kv::ScreenRequest *request READ request CONSTANT)
    Q_PROPERTY(QString dateLine READ dateLine CONSTANT)
    Q_PROPERTY(bool useThumbs READ useThumbs CONSTANT)
    Q_PROPERTY(QStringList factors READ factors CONSTANT)
    /** The chosen value, 0 to 4; -1 before the first choice. */
    Q_PROPERTY(int rating READ rating NOTIFY ratingChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY ratingChanged)
    Q_PROPERTY(bool hasRated READ hasRated NOTIFY ratingChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY ratingChanged)
    Q_PROPERTY(bool showingSummary READ showingSummary NOTIFY summaryChanged)
    Q_PROPERTY(bool notWorked READ notWorked NOTIFY summaryChanged)
    Q_PROPERTY(QString emoteImageName READ emoteImageName NOTIFY summaryChanged)
    /** "Thanks!" and its line feed above the comment of a shift not worked; empty otherwise. */
    Q_PROPERTY(QString thanks READ thanks NOTIFY summaryChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY summaryChanged)
    Q_PROPERTY(int graphHeight READ graphHeight NOTIFY summaryChanged)
    Q_PROPERTY(bool hasResults READ hasResults NOTIFY resultsChanged)
    Q_PROPERTY(double share READ share NOTIFY resultsChanged)
    Q_PROPERTY(QString sentencePercent READ sentencePercent NOTIFY resultsChanged)
    Q_PROPERTY(bool sentenceGood READ sentenceGood NOTIFY resultsChanged)
    Q_PROPERTY(QList<qreal> barRatios READ barRatios NOTIFY resultsChanged)

public:
    struct Services {
        /** Where the rating goes (required). */
        std::shared_ptr<ShiftRatingsServer> server;
        /** Without the store the store's answers are not asked. */
        bool knowsStore = false;
        QString timeZone;
        bool showEndTime = false;
        AlertPresenter *alerts = nullptr;
        /** The shared busy indicator, over the rating while it is sent. */
        SpinnerPresenterProtocol *spinner = nullptr;
    };

    ShiftRatingsViewModel(ShiftRatingsPresentation presentation, Services services, QObject *parent = nullptr);
    ~ShiftRatingsViewModel() override;

    [[nodiscard]] ScreenRequest *request() { return &m_request; }
    [[nodiscard]] QString dateLine() const { return m_dateLine; }
    [[nodiscard]] bool useThumbs() const { return m_presentation.useThumbs; }
    [[nodiscard]] QStringList factors() const { return m_presentation.factors; }
    [[nodiscard]] int rating() const { return m_rating.rating ? int(*m_rating.rating) : -1; }
    [[nodiscard]] QString reason() const { return m_rating.reason.value_or(QString()); }
    [[nodiscard]] bool hasRated() const { return m_rating.rating.has_value(); }
    [[nodiscard]] bool canSubmit() const { return hasRated() && m_rating.reason.has_value(); }
    [[nodiscard]] bool showingSummary() const { return m_showingSummary; }
    [[nodiscard]] bool notWorked() const { return m_rating.notWorked; }
    [[nodiscard]] QString emoteImageName() const;
    [[nodiscard]] QString thanks() const;
    [[nodiscard]] QString comment() const;
    [[nodiscard]] int graphHeight() const;
    [[nodiscard]] bool hasResults() const { return !m_results.empty(); }
    [[nodiscard]] double share() const { return m_sentence.share; }
    [[nodiscard]] QString sentencePercent() const { return QString::number(m_sentence.percent) + QLatin1Char('%'); }
    [[nodiscard]] bool sentenceGood() const { return m_sentence.good; }
    [[nodiscard]] QList<qreal> barRatios() const;
    [[nodiscard]] const older::ShiftRating &shiftRating() const { return m_rating; }

    Q_INVOKABLE void selectRating(int value);
    Q_INVOKABLE void selectFactor(const QString &factor);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void markNotWorked();
    /** Done, or the close button: ends the flow with true; nothing is sent. */
    Q_INVOKABLE void close();

Q_SIGNALS:
    void ratingChanged();
    void summaryChanged();
    void resultsChanged();

private:
    void showSummary();

    ShiftRatingsPresentation m_presentation;
    Services m_services;
    ScreenRequest m_request;
    // The answers are a picture only: a failure is kept here and shown nowhere.
    ScreenRequest m_resultsRequest;
    older::ShiftRating m_rating;
    QString m_dateLine;
    bool m_showingSummary = false;
    bool m_closed = false;
    ActivityIndicatorHold m_activity;
    ShiftRatingResults m_results;
    ShiftRatingSentence m_sentence;
};

} // namespace kv
