#pragma once

// Qt before the project's headers: moc parses those only once Qt has set up its own definitions.
#include <QObject>

#include "savewarnings.h"

#include "dto/schedule/shifteditreasoncode.h"
#include "dto/schedule/shifteditreasondto.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlregistration.h>

#include <optional>
#include <vector>

namespace kv {

/**
 * The paged warnings of a save: one page at a time, Done moves on and, on the last page, completes with
 * the reason that page gives; Cancel on any page (or the sheet dismissed by a gesture) abandons it. It
 * ends once: completed() or cancelled(), never both, never twice. There is no way back to an earlier page.
 *
 * The reason pages: a kind (voluntary unless changed) or one of the store's codes, and a comment of 1 to
 * 160 characters; Done waits for both. Choosing an involuntary reason warns of the predictability pay.
 */
class WarningsWizard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the shift form makes its warnings")

    Q_PROPERTY(int pageIndex READ pageIndex NOTIFY pageChanged)
    Q_PROPERTY(int pageCount READ pageCount CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    Q_PROPERTY(QString header READ header NOTIFY pageChanged)
    Q_PROPERTY(QString message READ message NOTIFY pageChanged)
    Q_PROPERTY(bool asksReason READ asksReason NOTIFY pageChanged)
    Q_PROPERTY(bool usesCodes READ usesCodes NOTIFY pageChanged)
    Q_PROPERTY(QStringList voluntaryCodes READ voluntaryCodes CONSTANT)
    Q_PROPERTY(QStringList involuntaryCodes READ involuntaryCodes CONSTANT)
    Q_PROPERTY(bool involuntary READ involuntary NOTIFY reasonChanged)
    Q_PROPERTY(int selectedCode READ selectedCode NOTIFY reasonChanged)
    Q_PROPERTY(bool selectedCodeInvoluntary READ selectedCodeInvoluntary NOTIFY reasonChanged)
    Q_PROPERTY(QString comment READ comment NOTIFY reasonChanged)
    Q_PROPERTY(QString costWarning READ costWarning NOTIFY reasonChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY reasonChanged)
    /** "Field required!" under the comment while it is empty; empty otherwise. */
    Q_PROPERTY(QString commentError READ commentError NOTIFY reasonChanged)

public:
    static constexpr int commentLimit = 160;

    WarningsWizard(
        std::vector<WarningPage> pages, std::vector<ShiftEditReasonCodePtr> reasonCodes, QObject *parent = nullptr);
    ~WarningsWizard() override;

    [[nodiscard]] int pageIndex() const { return m_index; }
    [[nodiscard]] int pageCount() const { return int(m_pages.size()); }
    [[nodiscard]] const WarningPage &page() const { return m_pages[std::size_t(m_index)]; }
    [[nodiscard]] QString title() const { return page().title; }
    [[nodiscard]] QString header() const { return page().header; }
    [[nodiscard]] QString message() const { return page().message; }
    [[nodiscard]] bool asksReason() const { return page().asksReason(); }
    [[nodiscard]] bool usesCodes() const { return page().kind == WarningPage::Kind::editReasonCodes; }
    [[nodiscard]] QStringList voluntaryCodes() const;
    [[nodiscard]] QStringList involuntaryCodes() const;
    [[nodiscard]] bool involuntary() const { return m_kind == EditReasonType::involuntary; }
    [[nodiscard]] int selectedCode() const { return m_code; }
    [[nodiscard]] bool selectedCodeInvoluntary() const { return m_codeInvoluntary; }
    [[nodiscard]] const QString &comment() const { return m_comment; }
    [[nodiscard]] QString costWarning() const;
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] QString commentError() const;
    /** The reason the current page gives; none for an information page or while incomplete. */
    [[nodiscard]] std::optional<ShiftEditReasonDTO> reason() const;
    [[nodiscard]] bool finished() const { return m_finished; }

    Q_INVOKABLE void chooseKind(bool involuntary);
    /** A code of the voluntary or involuntary list; the other list's choice is cleared. */
    Q_INVOKABLE void chooseCode(bool involuntary, int index);
    /** Refused (false) when the comment would pass the limit. */
    Q_INVOKABLE bool setComment(const QString &comment);
    Q_INVOKABLE void done();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void pageChanged();
    void reasonChanged();
    /** The last page was confirmed, with the reason it gave (none for an information page). */
    void completed(std::optional<kv::ShiftEditReasonDTO> reason);
    void cancelled();

private:
    [[nodiscard]] const std::vector<ShiftEditReasonCodePtr> &codesOf(bool involuntary) const;
    [[nodiscard]] bool commentValid() const;

    std::vector<WarningPage> m_pages;
    std::vector<ShiftEditReasonCodePtr> m_voluntary;
    std::vector<ShiftEditReasonCodePtr> m_involuntary;
    int m_index = 0;
    EditReasonType m_kind = EditReasonType::voluntary;
    int m_code = -1;
    bool m_codeInvoluntary = false;
    QString m_comment;
    bool m_finished = false;
};

} // namespace kv
