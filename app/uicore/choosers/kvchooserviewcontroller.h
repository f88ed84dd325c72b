#pragma once

#include "uicomponents/scene/viewcontroller.h"

#include <QColor>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <qqmlregistration.h>

#include <functional>
#include <vector>

namespace kv {

/**
 * A one-of-many list with a checkmark: it answers on the first tap, or with Done when `useDoneCancel` is on
 * (Cancel then gives no answer at all). A negative selection selects nothing.
 */
class KVChooserViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("configured by the screen that opens it")

    Q_PROPERTY(QString navTitle READ navTitle NOTIFY chooserChanged)
    Q_PROPERTY(QStringList choices READ choices NOTIFY chooserChanged)
    Q_PROPERTY(int currentSelection READ currentRow NOTIFY chooserChanged)
    Q_PROPERTY(bool showCheckbox READ showCheckbox NOTIFY chooserChanged)
    Q_PROPERTY(bool useDoneCancel READ useDoneCancel NOTIFY chooserChanged)
    Q_PROPERTY(int scrollTarget READ scrollRow NOTIFY chooserChanged)
    Q_PROPERTY(bool hidesBackButton READ hidesBackButton NOTIFY chooserChanged)
    Q_PROPERTY(bool tableScrolls READ tableScrolls NOTIFY chooserChanged)
    /** The rows' text colour; invalid for the row's own. */
    Q_PROPERTY(QColor textColor READ textColor NOTIFY chooserChanged)
    Q_PROPERTY(int textAlignment READ textAlignment NOTIFY chooserChanged)
    Q_PROPERTY(double separatorLeadingSpace READ separatorLeadingSpace NOTIFY chooserChanged)
    /** The list's background; invalid for the page's own. */
    Q_PROPERTY(QColor tableBackgroundColor READ tableBackgroundColor NOTIFY chooserChanged)
    /** Shown at its own height above the rows; none for no header. */
    Q_PROPERTY(QQuickItem *infoHeaderView READ infoHeaderView NOTIFY chooserChanged)

public:
    explicit KVChooserViewController(QObject *parent = nullptr);

    void setNavTitle(const QString &value);
    void setChoices(const QStringList &value);
    void setCurrentSelection(qint64 value);
    void setShowCheckbox(bool value);
    void setUseDoneCancel(bool value);
    void setCompletion(std::function<void(qint64)> completion) { m_completion = std::move(completion); }
    void setHidesBackButton(bool value);
    void setTableScrolls(bool value);
    void setTextColor(const QColor &value);
    void setTextAlignment(Qt::Alignment value);
    void setSeparatorLeadingSpace(double value);
    void setTableBackgroundColor(const QColor &value);
    /** The chooser does not own the header; its caller keeps it while the chooser shows. */
    void setInfoHeaderView(QQuickItem *value);

    [[nodiscard]] QString navTitle() const { return m_navTitle; }
    [[nodiscard]] QStringList choices() const { return m_choices; }
    [[nodiscard]] qint64 currentSelection() const { return m_selection; }
    [[nodiscard]] bool showCheckbox() const { return m_showCheckbox; }
    [[nodiscard]] bool useDoneCancel() const { return m_useDoneCancel; }
    [[nodiscard]] bool hidesBackButton() const { return m_hidesBackButton; }
    [[nodiscard]] bool tableScrolls() const { return m_tableScrolls; }
    [[nodiscard]] QColor textColor() const { return m_textColor; }
    [[nodiscard]] int textAlignment() const { return static_cast<int>(m_textAlignment); }
    [[nodiscard]] double separatorLeadingSpace() const { return m_separatorLeadingSpace; }
    [[nodiscard]] QColor tableBackgroundColor() const { return m_tableBackgroundColor; }
    [[nodiscard]] QQuickItem *infoHeaderView() const { return m_infoHeaderView.data(); }
    /** The row the list shows first: the selection the screen opened with; -1 for none. */
    [[nodiscard]] qint64 scrollTarget() const { return m_originalSelection >= 0 ? m_originalSelection : -1; }
    /** The selection and the first row shown as the list counts rows; -1 for none. */
    [[nodiscard]] int currentRow() const { return hasRowAt(m_selection) ? static_cast<int>(m_selection) : -1; }
    [[nodiscard]] int scrollRow() const { return hasRowAt(scrollTarget()) ? static_cast<int>(scrollTarget()) : -1; }
    [[nodiscard]] bool hasRowAt(qint64 row) const { return row >= 0 && row < m_choices.size(); }
    /** The rows redrawn after taps, in order. */
    [[nodiscard]] const std::vector<qint64> &redrawnRows() const { return m_redrawn; }

    Q_INVOKABLE void rowTapped(int row);
    Q_INVOKABLE void donePressed();
    Q_INVOKABLE void cancelPressed();

Q_SIGNALS:
    void chooserChanged();
    /** Cancel: close the chooser. */
    void dismissRequested();

protected:
    void viewDidLoad() override;

private:
    QString m_navTitle;
    QStringList m_choices;
    qint64 m_selection = -1;
    qint64 m_originalSelection = -1;
    bool m_showCheckbox = true;
    bool m_useDoneCancel = false;
    bool m_hidesBackButton = false;
    bool m_tableScrolls = true;
    QColor m_textColor;
    Qt::Alignment m_textAlignment = Qt::AlignLeft;
    double m_separatorLeadingSpace = 15;
    QColor m_tableBackgroundColor;
    QPointer<QQuickItem> m_infoHeaderView;
    std::vector<qint64> m_redrawn;
    std::function<void(qint64)> m_completion;
};

/**
 * The full-screen text editor: an optional limit in UTF-16 units (edits past it are refused whole) and,
 * when asked, Done disabled while the text is empty.
 */
class CommonTextEditorViewController : public kv::ViewController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("configured by the screen that opens it")

    Q_PROPERTY(QString textEditorTitle READ textEditorTitle NOTIFY editorChanged)
    Q_PROPERTY(QString text READ text NOTIFY editorChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY editorChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY editorChanged)
    Q_PROPERTY(QString characterCountText READ characterCountText NOTIFY editorChanged)

public:
    explicit CommonTextEditorViewController(QObject *parent = nullptr);

    void configure(const QString &title, const QString &text, int maxCharacters,
        std::function<void(const QString &)> completion, bool disableDoneWhenEmpty = false);

    /** Whether replacing `rangeLength` units of `current` by `replacement` keeps within the limit. */
    [[nodiscard]] static bool allowsEdit(
        const QString &current, qsizetype rangeLength, const QString &replacement, int maxCharacters);

    [[nodiscard]] QString textEditorTitle() const { return m_title; }
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] bool doneEnabled() const { return !m_disableWhenEmpty || !m_text.isEmpty(); }
    [[nodiscard]] bool showsCancel() const { return m_disableWhenEmpty; }
    /** "12 / 128" under a limit; empty without one. */
    [[nodiscard]] QString characterCountText() const;

    /** The view asks before an edit; a refused edit leaves the text as it is. */
    Q_INVOKABLE bool replace(qsizetype start, qsizetype length, const QString &replacement);
    /**
     * The text view now holds `edited`: the one changed stretch between the two texts is asked for as an
     * edit. False when refused; the view then shows `text` again.
     */
    Q_INVOKABLE bool textEdited(const QString &edited);
    Q_INVOKABLE void donePressed();
    Q_INVOKABLE void cancelPressed();

Q_SIGNALS:
    void editorChanged();
    void dismissRequested();

private:
    QString m_title;
    QString m_text;
    int m_max = 0;
    bool m_disableWhenEmpty = false;
    std::function<void(const QString &)> m_completion;
};

} // namespace kv
