/*
 * Holds the hint text and its hidden flag and changes both only inside tasks posted to the
 * object's thread, so a getter read straight after a setter can still return the old value.
 */
#include "uicore/cells/kvnocommentscellmodel.h"

#include "mobilecore/async/threadhop.h"

#include <QCoreApplication>

namespace kv {

KVNoCommentsCellModel::KVNoCommentsCellModel(QObject *parent)
    : QObject(parent), m_hint(QCoreApplication::translate("Localizable", "No comments yet"))
{
}

KVNoCommentsCellModel::~KVNoCommentsCellModel() = default;

void KVNoCommentsCellModel::shouldHideHint(bool hide)
{
    toThreadOf(this).post([this, hide] {
        m_hintHidden = hide;
        Q_EMIT changed();
    });
}

void KVNoCommentsCellModel::configureHint(QString hint)
{
    toThreadOf(this).post([this, hint = std::move(hint)] {
        m_hint = hint;
        Q_EMIT changed();
    });
}

} // namespace kv
