/*
 * Helpers that fill combo boxes and select in them by text. When a name is absent or the items are
 * replaced, the box is left with no selection rather than a stale one.
 */
#include "wizard/ComboUtil.h"

#include <QComboBox>
#include <QCompleter>

namespace ComboUtil {

bool SelectByName(QComboBox *combo, const QString &name)
{
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(name, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    // With no match, index -1 clears the selection. An editable box would still show its typed
    // text, so that text is emptied too.
    combo->setCurrentIndex(-1);
    if (combo->isEditable())
        combo->setEditText(QString());
    return false;
}

void SetItems(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) {
        combo->setEditText(QString());
        if (QCompleter *completer = combo->completer()) {
            completer->setFilterMode(Qt::MatchContains);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            completer->setCompletionMode(QCompleter::PopupCompletion);
        }
    }
}

} // namespace ComboUtil
